// The grown-ups' texts: the system's language (or --lang) picks a file of assets/lang,
// English fills the gaps and stands in for any language the game has no file for, and only
// a plain language code ever reaches a file name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/Texts.h"
#include "samosa_paths.h"

namespace fs = std::filesystem;

namespace {
// The game's real language files, so a wrong edit to one of them fails the tests that read this
// folder.
const std::string kLang = std::string(SAMOSA_ASSET_DIR) + "/lang";
}

// The code is the part before the territory, encoding or modifier, in small letters: EN_gb gives
// en. Names that hold no usable code give an empty string, which Load answers with English.
TEST(GrownUpTexts, TheLanguageCodeOfALocaleName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"es_ES.UTF-8", "es"}, {"fr-FR", "fr"}, {"de_AT@euro", "de"}, {"hi_IN", "hi"},   {"EN_gb", "en"}, {"C", ""},
      {"POSIX", ""},         {"", ""},        {"../x", ""},         {"toolong_XX", ""}};
  for (const auto& [locale, code] : cases) EXPECT_EQ(eng::Texts::CodeOf(locale), code) << locale;
}

TEST(GrownUpTexts, EachLanguageReadsItsFileAndAnyOtherIsEnglish) {
  // Each row is the language asked for, the language used, and two texts that prove which file was
  // read. The last three rows have no file of their own: they must end in English without a
  // problem being reported.
  const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases = {
      {"en", "en", "For grown-ups", "seven"},   {"es", "es", "Para adultos", "siete"},
      {"fr", "fr", "Pour les adultes", "sept"}, {"de", "de", "Für Erwachsene", "sieben"},
      {"hi", "hi", "बड़ों के लिए", "सात"},         {"it", "en", "For grown-ups", "seven"},
      {"", "en", "For grown-ups", "seven"},     {"../../etc/passwd", "en", "For grown-ups", "seven"}};
  for (const auto& [asked, used, title, seven] : cases) {
    eng::Texts t;
    EXPECT_TRUE(t.Load(kLang, asked).empty()) << asked;
    EXPECT_EQ(t.Language(), used) << asked;
    EXPECT_EQ(t.Get("gateTitle"), title) << asked;
    EXPECT_EQ(t.Digit(7), seven) << asked;
  }
}

TEST(GrownUpTexts, EveryLanguageFileHasEveryEnglishTextAndTenDigits) {
  const nlohmann::json en = nlohmann::json::parse(std::ifstream(kLang + "/en.json"));
  int files = 0;
  // Takes whatever is in the folder, so a new language is checked without touching this test. A
  // file that isn't JSON makes parse throw and the test fail.
  for (const auto& entry : fs::directory_iterator(kLang)) {
    const nlohmann::json j = nlohmann::json::parse(std::ifstream(entry.path()));
    ++files;
    for (auto it = en.begin(); it != en.end(); ++it) {
      // Must come before the lookup below: operator[] on a const object may not be used with a key
      // that isn't there.
      ASSERT_TRUE(j.contains(it.key())) << entry.path() << ": " << it.key();
      // Same kind of value, not same text: a number where English has a string is caught.
      EXPECT_EQ(j[it.key()].type(), it->type()) << entry.path() << ": " << it.key();
    }
    EXPECT_EQ(j["digits"].size(), 10u) << entry.path();
  }
  // At least en, es, fr, de and hi. Without this count an empty folder would pass.
  EXPECT_GE(files, 5);
}

TEST(GrownUpTexts, AFaultyFileIsSaidAndEnglishFillsTheGaps) {
  const fs::path dir = fs::temp_directory_path() / "samosa-texts";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "en.json")
      << R"({"gateTitle": "For grown-ups", "gateAsk": "Tap", "digits": ["0","1","2","3","4","5","6","7","8","9"]})";
  std::ofstream(dir / "fr.json") << R"({"gateTitle": "Pour les adultes", "gateAsk": 3, "digits": ["un"]})";
  eng::Texts t;
  const auto problems = t.Load(dir.string(), "fr");
  // The two faults are expected in this order, digits first, and reading them by index needs the
  // size checked.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("fr.json: digits: needs the ten words for 0 to 9"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("fr.json: gateAsk: not a text"), std::string::npos) << problems[1];
  EXPECT_EQ(t.Get("gateTitle"), "Pour les adultes");
  EXPECT_EQ(t.Get("gateAsk"), "Tap");
  // The French list has one word, so it is refused whole and all its digits come from English.
  EXPECT_EQ(t.Digit(4), "4");
  EXPECT_EQ(t.Get("nothing"), "nothing");  // a gap shows as its key, never as a blank
  fs::remove_all(dir);
}

// The environment belongs to the whole process, so the three variables are saved, cleared and put
// back. The checks are EXPECTs because a failing ASSERT would return before the restore.
TEST(GrownUpTexts, TheSystemLanguageComesFromTheFirstLocaleVariableSet) {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    // Kept apart from the text so that a variable set to nothing isn't confused with one that
    // wasn't set.
    had[i] = v, saved[i] = v ? v : "";
    ::unsetenv(names[i]);
  }
  EXPECT_EQ(eng::Texts::SystemLanguage(), "");
  ::setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(eng::Texts::SystemLanguage(), "de");
  ::setenv("LC_ALL", "es_MX.UTF-8", 1);
  // LANG still says de_DE here, so this shows that LC_ALL wins.
  EXPECT_EQ(eng::Texts::SystemLanguage(), "es");
  for (int i = 0; i < 3; ++i) had[i] ? (void)::setenv(names[i], saved[i].c_str(), 1) : (void)::unsetenv(names[i]);
}
