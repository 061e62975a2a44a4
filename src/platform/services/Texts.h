#pragma once
// The grown-ups' texts (the parents' gate, the grown-up locks) in the player's language.
// The child needs no words; the grown-up beside them gets theirs. One data file per
// language, assets/lang/CODE.json, an object of texts by key (a list for "digits"):
//
//   {"language": "Français", "gateTitle": "Pour les adultes", "digits": ["zéro", ...], ...}
//
// English (en.json) is read first and fills whatever the chosen language lacks. The
// language is the system's (LC_ALL, LC_MESSAGES or LANG natively; the browser's on the web)
// unless the command line names one (--lang); one the game has no file for is English.
#include <map>
#include <string>
#include <vector>

namespace eng {

class Texts {
 public:
  /// Reads DIR/en.json, then DIR/CODE.json for `language` (a code such as "fr"); a code that
  /// is not two or three small letters, or has no file, leaves English. Returns the problems,
  /// one line each naming the file.
  std::vector<std::string> Load(const std::string& dir, const std::string& language);
  /// The language in use ("en" until another is loaded).
  const std::string& Language() const { return language_; }
  /// The text under `key` in the language in use (English's when it lacks one; the key itself
  /// when no file has it, so that a gap shows instead of a blank).
  std::string Get(const std::string& key) const;
  /// The word for the digit `d` (0 to 9), from the "digits" list.
  std::string Digit(int d) const;

  /// The system's language code: from LC_ALL, LC_MESSAGES or LANG ("es_ES.UTF-8" is "es"),
  /// or the browser's; empty when none is set (or it is "C" / "POSIX").
  static std::string SystemLanguage();
  /// The language code of a locale name ("de_AT.UTF-8", "fr-FR", "hi"); empty for "C",
  /// "POSIX" or anything that does not start with two or three letters.
  static std::string CodeOf(const std::string& locale);

 private:
  bool Read(const std::string& path, std::vector<std::string>& problems, bool required);
  std::string language_ = "en";
  std::map<std::string, std::string> texts_;
  std::vector<std::string> digits_;
};

}  // namespace eng
