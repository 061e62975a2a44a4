// The settings file: every bad key is one clear line naming the file and the key, keeps its
// built-in value, and costs none of the other keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/services/Settings.h"
#include "samosa_paths.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Gives each test a folder of its own, named after the running test
// (samosa-settings-AValidFileIsReadKeyByKey, say), so that two tests never write to the same
// settings.json. It must be called from inside a test body, since current_test_info() is null
// outside one.
fs::path Scratch() {
  fs::path dir = fs::temp_directory_path() /
                 ("samosa-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // Files left by an earlier run go first. A folder that isn't there yet is no error for
  // remove_all.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A valid file whose every value differs from the built-in one, so that the test can tell
// "read from the file" from "kept the default".
Json Valid() {
  // When a setting is added, give it a value here that isn't its default. With equal values the
  // bad-key test could not tell a kept default from a value read out of the file.
  return Json::parse(R"({
    "developerPage": "https://store.example.org/store/apps/dev?id=other.studio",
    "adAppId": "app-2",
    "adUnits": {"banner": "banner-2", "interstitial": "interstitial-2", "rewardedVideo": "video-2"},
    "ads": {"fillRate": 0.25, "latency": 3.5, "interstitialAfterRecipes": 2, "interstitialGap": 45.5, "gateBeforeVideos": false}
  })");
}

// Each settings key as the tests compare it.
const std::map<std::string, std::function<std::string(const eng::Settings&)>> kFields = {
    {"developerPage", [](const eng::Settings& s) { return s.developerPage; }},
    {"adAppId", [](const eng::Settings& s) { return s.adAppId; }},
    {"adUnits.banner", [](const eng::Settings& s) { return s.bannerId; }},
    {"adUnits.interstitial", [](const eng::Settings& s) { return s.interstitialId; }},
    {"adUnits.rewardedVideo", [](const eng::Settings& s) { return s.rewardedVideoId; }},
    {"ads.fillRate", [](const eng::Settings& s) { return std::to_string(s.ads.fillRate); }},
    {"ads.latency", [](const eng::Settings& s) { return std::to_string(s.ads.latency); }},
    {"ads.interstitialAfterRecipes",
     [](const eng::Settings& s) { return std::to_string(s.ads.interstitialAfterRecipes); }},
    {"ads.interstitialGap", [](const eng::Settings& s) { return std::to_string(s.ads.interstitialGap); }},
    {"ads.gateBeforeVideos", [](const eng::Settings& s) { return std::to_string(s.ads.gateBeforeVideos); }},
};

}  // namespace

TEST(Settings, TheCommittedFileIsValidAndMatchesTheBuiltInValues) {
  eng::Settings s;
  // Moved off its default on purpose: a loader that read nothing would otherwise leave s equal to
  // Settings{} and pass.
  s.adAppId = "something else";
  const auto errors = eng::LoadSettings(std::string(SAMOSA_ASSET_DIR) + "/settings.json", s);
  // The streamed part runs only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(s, eng::Settings{});
  // rfind with start 0 can match at the very beginning or not at all, which makes it a "starts
  // with" check. The bad-key tests use it the same way.
  EXPECT_EQ(s.developerPage.rfind("https://", 0), 0u);
}

TEST(Settings, AValidFileIsReadKeyByKey) {
  const fs::path dir = Scratch();
  { std::ofstream(dir / "settings.json") << Valid().dump(2); }
  eng::Settings s;
  // The stream above is a temporary that closes at the end of its own statement, so the whole text
  // is on disk before the loader opens the file.
  EXPECT_TRUE(eng::LoadSettings((dir / "settings.json").string(), s).empty());
  EXPECT_EQ(s.developerPage, "https://store.example.org/store/apps/dev?id=other.studio");
  EXPECT_EQ(s.adAppId, "app-2");
  EXPECT_EQ(s.bannerId, "banner-2");
  EXPECT_EQ(s.interstitialId, "interstitial-2");
  EXPECT_EQ(s.rewardedVideoId, "video-2");
  EXPECT_DOUBLE_EQ(s.ads.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(s.ads.latency, 3.5);
  EXPECT_EQ(s.ads.interstitialAfterRecipes, 2);
  EXPECT_DOUBLE_EQ(s.ads.interstitialGap, 45.5);
  EXPECT_FALSE(s.ads.gateBeforeVideos);
}

// Each case takes the valid file, spoils one thing, and expects one error and no damage elsewhere.
// With fillRate at 1.5, ads.fillRate must equal the built-in value while the other nine entries of
// kFields equal what the valid file gives.
TEST(Settings, EachBadKeyIsOneErrorAndKeepsItsBuiltInValueOnly) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    // The names must be spelled as in kFields. A name that matches no entry there marks nothing as
    // kept, and the spoiled field is then wrongly expected to come from the file. An empty list
    // means that every field is still read, as with the unknown keys.
    std::vector<std::string> keptDefault;  // keys that fall back to their built-in value
    // Compared as a prefix, so a case may stop early where the rest of the message, such as the
    // offending value, doesn't matter to it.
    const char* says;                      // part of the error after "FILE: "
  };
  const std::vector<Case> cases = {
      {"http address",
       [](Json& j) { j["developerPage"] = "http://store.example.org/dev"; },
       {"developerPage"},
       "developerPage: must be an https:// address"},
      {"other scheme",
       [](Json& j) { j["developerPage"] = "javascript:alert(1)"; },
       {"developerPage"},
       "developerPage: must be an https:// address"},
      {"file address",
       [](Json& j) { j["developerPage"] = "file:///etc/passwd"; },
       {"developerPage"},
       "developerPage: must be an https:// address"},
      {"control character",
       [](Json& j) { j["developerPage"] = "https://store.example.org/\ndev"; },
       {"developerPage"},
       "developerPage: must not hold blanks, quotes or control characters"},
      {"a blank",
       [](Json& j) { j["developerPage"] = "https://store.example.org/a b"; },
       {"developerPage"},
       "developerPage: must not hold blanks"},
      {"no host",
       [](Json& j) { j["developerPage"] = "https:///dev"; },
       {"developerPage"},
       "developerPage: must name a plain host"},
      {"user part",
       [](Json& j) { j["developerPage"] = "https://store.example.org@evil.example.net/"; },
       {"developerPage"},
       "developerPage: must name a plain host"},
      {"address of the wrong type",
       [](Json& j) { j["developerPage"] = 42; },
       {"developerPage"},
       "developerPage: must be text, is 42"},
      {"missing address", [](Json& j) { j.erase("developerPage"); }, {"developerPage"}, "developerPage: missing"},
      {"empty app id", [](Json& j) { j["adAppId"] = ""; }, {"adAppId"}, "adAppId: must not be empty"},
      {"app id with a blank", [](Json& j) { j["adAppId"] = "app 2"; }, {"adAppId"}, "adAppId: must be plain text"},
      {"app id with a control character",
       [](Json& j) { j["adAppId"] = "app\u00072"; },
       {"adAppId"},
       "adAppId: must be plain text"},
      {"app id of the wrong type", [](Json& j) { j["adAppId"] = 7; }, {"adAppId"}, "adAppId: must be text"},
      {"banner id null",
       [](Json& j) { j["adUnits"]["banner"] = nullptr; },
       {"adUnits.banner"},
       "adUnits.banner: must be text, is null"},
      {"interstitial id a list",
       [](Json& j) { j["adUnits"]["interstitial"] = Json::array({"x"}); },
       {"adUnits.interstitial"},
       "adUnits.interstitial: must be text"},
      {"video id too long",
       [](Json& j) { j["adUnits"]["rewardedVideo"] = std::string(201, 'v'); },
       {"adUnits.rewardedVideo"},
       "adUnits.rewardedVideo: is longer than 200 characters"},
      {"ad units not an object",
       [](Json& j) { j["adUnits"] = "banner"; },
       {"adUnits.banner", "adUnits.interstitial", "adUnits.rewardedVideo"},
       "adUnits: must be an object"},
      {"fill rate above 1",
       [](Json& j) { j["ads"]["fillRate"] = 1.5; },
       {"ads.fillRate"},
       "ads.fillRate: must be a number from 0 to 1, is 1.5"},
      {"fill rate below 0",
       [](Json& j) { j["ads"]["fillRate"] = -0.1; },
       {"ads.fillRate"},
       "ads.fillRate: must be a number from 0 to 1"},
      {"fill rate as text",
       [](Json& j) { j["ads"]["fillRate"] = "1"; },
       {"ads.fillRate"},
       "ads.fillRate: must be a number from 0 to 1, is \"1\""},
      {"fill rate as a flag",
       [](Json& j) { j["ads"]["fillRate"] = true; },
       {"ads.fillRate"},
       "ads.fillRate: must be a number"},
      {"latency above a minute",
       [](Json& j) { j["ads"]["latency"] = 61; },
       {"ads.latency"},
       "ads.latency: must be a number from 0 to 60, is 61"},
      {"latency below 0",
       [](Json& j) { j["ads"]["latency"] = -1; },
       {"ads.latency"},
       "ads.latency: must be a number from 0 to 60"},
      {"huge latency",
       [](Json& j) { j["ads"]["latency"] = 1e300; },
       {"ads.latency"},
       "ads.latency: must be a number from 0 to 60"},
      {"ads not an object",
       [](Json& j) {
         // A list in place of the object takes five settings away at once, yet the loader must
         // report the group in one line and not add a "missing" line for each key. Json::array
         // says plainly that a list is meant, as bare braces can also build an object.
         j["ads"] = Json::array({1, 1});
       },
       {"ads.fillRate", "ads.latency", "ads.interstitialAfterRecipes", "ads.interstitialGap", "ads.gateBeforeVideos"},
       "ads: must be an object with fillRate, latency, interstitialAfterRecipes, interstitialGap and gateBeforeVideos"},
      {"recipes before an interstitial a fraction",
       [](Json& j) { j["ads"]["interstitialAfterRecipes"] = 1.5; },
       {"ads.interstitialAfterRecipes"},
       "ads.interstitialAfterRecipes: must be a whole number"},
      {"an interstitial gap over an hour",
       [](Json& j) { j["ads"]["interstitialGap"] = 3601; },
       {"ads.interstitialGap"},
       "ads.interstitialGap: must be a number from 0 to 3600, is 3601"},
      {"the gate before videos as text",
       [](Json& j) { j["ads"]["gateBeforeVideos"] = "yes"; },
       {"ads.gateBeforeVideos"},
       "ads.gateBeforeVideos: must be true or false, is \"yes\""},
      {"missing fill rate", [](Json& j) { j["ads"].erase("fillRate"); }, {"ads.fillRate"}, "ads.fillRate: missing"},
      {"an unknown key", [](Json& j) { j["adsEnabled"] = true; }, {}, "adsEnabled: unknown key"},
      {"an unknown ad key", [](Json& j) { j["ads"]["fill"] = 1; }, {}, "ads.fill: unknown key"},
  };
  const fs::path dir = Scratch();
  // One path serves all the cases: opening an ofstream empties the file, so each case fully
  // replaces the text of the one before.
  const std::string file = (dir / "settings.json").string();
  // The two references for the comparison below: builtIn for a key that was refused, fromValid for
  // a key that was read.
  const eng::Settings builtIn;
  eng::Settings fromValid;
  { std::ofstream(file) << Valid().dump(2); }
  // Stops here if the valid file itself is refused, since each case below would then be measured
  // against a wrong reference.
  ASSERT_TRUE(eng::LoadSettings(file, fromValid).empty());

  for (const Case& c : cases) {
    // A new copy for each case, so that the edits don't pile up and bring more than one error.
    Json j = Valid();
    c.edit(j);
    { std::ofstream(file) << j.dump(2); }
    // Also new each time. A value loaded by the case before can't pass for a kept default.
    eng::Settings s;
    const auto errors = eng::LoadSettings(file, s);
    // Has to be an ASSERT, because the next line reads errors[0]. The message guards against the
    // empty list itself, as it is built when the size is 0 too.
    ASSERT_EQ(errors.size(), 1u) << c.what << (errors.empty() ? "" : ": " + errors[0]);
    // For the latency of 61 the error must begin with the file's path, then ": ads.latency: must
    // be a number from 0 to 60, is 61".
    EXPECT_EQ(errors[0].rfind(file + ": " + c.says, 0), 0u) << c.what << ": " << errors[0];
    // Goes through all the fields and not just the spoiled one, which is how a loader that gives
    // up after the first error would be caught.
    for (auto& [key, get] : kFields) {
      const bool kept = std::find(c.keptDefault.begin(), c.keptDefault.end(), key) != c.keptDefault.end();
      // The getters return text, so one comparison serves strings, numbers and flags.
      // std::to_string writes six decimals (0.25 becomes 0.250000), so two settings that differ by
      // less than that would look equal here.
      EXPECT_EQ(get(s), get(kept ? builtIn : fromValid)) << c.what << ": " << key;
    }
  }
}

// Here the file as a whole is unusable, so there is one error for the file, no key is named, and
// the caller's settings stay untouched.
TEST(Settings, AFileThatCannotBeUsedIsOneErrorAndAllBuiltInValues) {
  struct Case {
    const char* what;
    // Gets the path and puts there whatever the case needs; "missing" leaves it empty.
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  // The reasons in brackets are the system's own error texts. The text that isn't JSON breaks off
  // after a complete adAppId, so a loader that applied keys while still parsing would let "app-2"
  // through. The empty file is made with braces because std::ofstream(p); would be read as
  // declaring a variable p.
  const std::vector<Case> cases = {
      {"missing", [](const fs::path&) {}, ": cannot be read (No such file or directory); using the built-in settings"},
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }, ": cannot be read (Is a directory)"},
      {"not JSON", [](const fs::path& p) { std::ofstream(p) << "{\"adAppId\": \"app-2\","; }, ": is not JSON"},
      {"empty", [](const fs::path& p) { std::ofstream{p}; }, ": is not JSON"},
      {"a list", [](const fs::path& p) { std::ofstream(p) << "[1, 2]"; }, ": must be a JSON object"},
  };
  const fs::path dir = Scratch();
  for (const Case& c : cases) {
    // A file name per case, such as "a folder.json", keeps the folder made by one case out of the
    // way of the next.
    const fs::path file = dir / (std::string(c.what) + ".json");
    c.make(file);
    eng::Settings s;
    s.adAppId = "kept from before";  // what the caller held stays as it was
    const auto errors = eng::LoadSettings(file.string(), s);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_EQ(errors[0].rfind(file.string() + c.says, 0), 0u) << c.what << ": " << errors[0];
    eng::Settings expected;
    expected.adAppId = "kept from before";
    // Compares the whole struct, so a change to any other field that its comparison covers shows
    // up as well.
    EXPECT_EQ(s, expected) << c.what;
  }
}

TEST(Settings, OnlyPlainHttpsAddressesPass) {
  std::string why;
  // Covers a query, a bare host with no path, and a port followed by a path and a fragment.
  for (const char* good : {"https://apps.example.org/store/apps/dev?id=samosa.kitchen.studio", "https://example.org",
                           "https://example.org:8443/x#top"})
    EXPECT_TRUE(eng::IsSecureWebAddress(good, why)) << good << ": " << why;
  // In order: capital letters in the scheme, no host, a host that starts with a hyphen, a colon
  // with no port, a letter in the port, a quote, the DEL character, a letter outside ASCII (two
  // UTF-8 bytes), and a backslash before an @. Browsers read a backslash in an https address as a
  // slash, so readers could disagree about the host in the last one.
  for (const char* bad : {"HTTPS://example.org/", "https://", "https://-x.example.org/", "https://example.org:/",
                          "https://example.org:80a/", "https://ex\"ample.org/", "https://example.org/\x7f",
                          "https://\xc3\xa9xample.org/", "https://example.org\\@evil/"})
    EXPECT_FALSE(eng::IsSecureWebAddress(bad, why)) << bad;
}
