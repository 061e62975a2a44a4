/*
 * Fills one store of texts from JSON files and looks them up by key. Load empties the store, reads
 * English and then lays the chosen language over it, so a key missing from the second file keeps
 * its English text. Get and Digit only read that store, falling back to the key or the plain
 * number.
 */
#include "platform/services/Texts.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/TextFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {
constexpr size_t kMaxLanguageFile = 64 * 1024;

bool IsCode(const std::string& code) {
  if (code.size() < 2 || code.size() > 3) return false;
  for (char c : code)
    if (c < 'a' || c > 'z') return false;
  return true;
}
}  // namespace

// Gathers the leading letters in lower case and stops at the first other character: "de_AT.UTF-8"
// gives "de". "C" gives one letter and "POSIX" five, so IsCode turns both away.
std::string Texts::CodeOf(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return IsCode(code) ? code : std::string();
}

std::string Texts::SystemLanguage() {
#ifdef __EMSCRIPTEN__
  const char* language = emscripten_run_script_string("(navigator.language || '').slice(0, 16)");
  return CodeOf(language ? language : "");
#else
  // The POSIX order: the first of these that is set decides.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return CodeOf(v);
  return {};
#endif
}

// Merges one file into the store. A bad entry is reported and skipped while the rest are kept, so
// true means the file held a JSON object, not that it had no problems.
bool Texts::Read(const std::string& path, std::vector<std::string>& problems, bool required) {
  std::string text, error;
  if (!ReadTextFile(path, text, error, kMaxLanguageFile)) {
    if (required) problems.push_back(error);
    return false;
  }
  // Parsed as every JSON file the game reads (nesting bounded, a syntax error located).
  nlohmann::json j;
  std::string syntax;
  if (!ParseJson(text, j, syntax)) {
    problems.push_back(path + ": " + syntax);
    return false;
  }
  if (!j.is_object()) {
    problems.push_back(path + ": not a JSON object of texts");
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "digits") {
      if (!it->is_array() || it->size() != 10) {
        problems.push_back(path + ": digits: needs the ten words for 0 to 9");
        continue;
      }
      std::vector<std::string> words;
      // A word that is not a string becomes an empty one, so the later words keep their places.
      // With a bad fourth entry, Digit(3) answers "3" and Digit(4) still finds its word.
      for (const auto& w : *it) words.push_back(w.is_string() ? w.get<std::string>() : std::string());
      digits_ = std::move(words);
    } else if (it->is_string()) {
      texts_[it.key()] = it->get<std::string>();
    } else {
      problems.push_back(path + ": " + it.key() + ": not a text");
    }
  }
  return true;
}

std::vector<std::string> Texts::Load(const std::string& dir, const std::string& language) {
  std::vector<std::string> problems;
  texts_.clear();
  digits_.clear();
  language_ = "en";
  Read(dir + "/en.json", problems, true);
  // Only a plain code reaches the file name, so no outside text can point elsewhere.
  if (IsCode(language) && language != "en" && Read(dir + "/" + language + ".json", problems, false))
    language_ = language;
  return problems;
}

std::string Texts::Get(const std::string& key) const {
  auto it = texts_.find(key);
  return it != texts_.end() ? it->second : key;
}

std::string Texts::Digit(int d) const {
  if (d >= 0 && d < static_cast<int>(digits_.size()) && !digits_[d].empty()) return digits_[d];
  return std::to_string(d);
}

}  // namespace eng
