// The samosa program with its ads, headless and scripted, as the README shows it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "samosa_paths.h"

namespace fs = std::filesystem;

namespace {

// Runs the built samosa program through the shell and judges it by its exit status, the lines it
// prints and the files it leaves. Each test that starts the program takes its own scratch
// directory, keeps the preferences there, so that a second run can pick up what the first one
// saved, and deletes it at the end. Output is searched as one text, stderr merged into stdout,
// mostly for lines in a given order. The flag test starts no process and calls the option parser
// directly.
std::string Samosa(const std::string& args, int* status = nullptr) {
  std::string out;
  FILE* p = popen((std::string(SAMOSA_BINARY) + " " + args + " 2>&1").c_str(), "r");
  // When the pipe can't be opened, the output is empty and *status keeps the caller's value, so
  // callers start it at -1.
  if (!p) return out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int st = pclose(p);
  // An exit code is 0 to 255, so -1 can only mean that the program did not exit normally, as when
  // a signal ended it.
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

fs::path Scratch(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("samosa-ads-" + name);
  // An aborted run leaves its directory behind; its old preferences would otherwise leak into this
  // one.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Each line in order, each after the one before.
::testing::AssertionResult InOrder(const std::string& out, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& l : lines) {
    // The added newline ties the match to the end of a line, while its start stays free: "10" also
    // matches a line "x 10".
    const size_t found = out.find(l + "\n", at);
    if (found == std::string::npos) return ::testing::AssertionFailure() << "missing, or out of order: " << l;
    // Searching on from behind the match means that a line listed twice must also be printed
    // twice.
    at = found + l.size();
  }
  return ::testing::AssertionSuccess();
}

TEST(AdsProgram, TheAdTourShowsEveryKindOfAdAndShootsEachOnce) {
  const fs::path dir = Scratch("tour");
  int status = -1;
  const std::string out = Samosa("--headless --trace --seconds 32 --seed 1 --settings " +
                                     std::string(SAMOSA_ASSET_DIR) + "/../scripts/demo-settings.json --input " +
                                     std::string(SAMOSA_ASSET_DIR) + "/../scripts/ad-tour.txt --shots " +
                                     (dir / "shots").string() + " --prefs " + (dir / "p.json").string(),
                                 &status);
  EXPECT_EQ(status, 0) << out;
  // The interstitial spans the scene change: it opens in PaneerFilling and closes only once
  // Shaping has loaded.
  EXPECT_TRUE(InOrder(
      out, {"scene PaneerFilling loaded at t=4.833", "HandleInterstitialOpened event received",
            "scene Shaping loaded at t=15.333", "HandleInterstitialClosed event received",
            "HandleInterstitialLoaded event received", "scene Menu loaded at t=19.300", "HandleAdLoaded event received",
            "scene MusicKitchen loaded at t=21.333", "HandleRewardBasedVideoOpened event received",
            "HandleRewardBasedVideoRewarded event received for 1 Reward", "10",
            "HandleRewardBasedVideoClosed event received"}))
      << out;
  for (const char* shot : {"ad-banner.png", "ad-interstitial.png", "ad-rewarded-video.png", "Home.png"})
    EXPECT_TRUE(fs::is_regular_file(dir / "shots" / shot)) << shot;
  // The bell stays unlocked in the next run.
  const std::string again = Samosa("--headless --scene MusicKitchen --frames 2 --prefs " + (dir / "p.json").string());
  EXPECT_TRUE(InOrder(again, {"10"})) << again;
  fs::remove_all(dir);
}

TEST(AdsProgram, WithNoFillTheInterstitialIsRetriedTwiceAndTheNextButtonStillLoads) {
  const fs::path dir = Scratch("nofill");
  const std::string out =
      Samosa("--headless --trace --seconds 17 --ads nofill --ad-latency 0.2 --settings " +
             std::string(SAMOSA_ASSET_DIR) + "/../scripts/demo-settings.json --input " + std::string(SAMOSA_ASSET_DIR) +
             "/../scripts/ad-tour.txt --prefs " + (dir / "p.json").string());
  size_t failures = 0;
  // Stepping one past each match keeps find from returning the same position forever.
  for (size_t at = 0; (at = out.find("HandleInterstitialFailedToLoad event received with message: No fill\n", at)) !=
                      std::string::npos;
       ++at)
    ++failures;
  // The first load and its two retries make three failures.
  EXPECT_EQ(failures, 3u) << out;
  EXPECT_TRUE(InOrder(out, {"Interstitial is not ready yet", "scene Shaping loaded at t=15.333"})) << out;
  const std::string down =
      Samosa("--headless --frames 40 --ads fail --ad-latency 0.1 --prefs " + (dir / "q.json").string());
  EXPECT_NE(down.find("HandleRewardBasedVideoFailedToLoad event received with message: Network error"),
            std::string::npos)
      << down;
  fs::remove_all(dir);
}

TEST(AdsProgram, TheAdFlagsTakeOnlyTheirValues) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
  };
  // Both ends of the latency range, 0 and 60, are accepted. "nan" needs its own case because it
  // compares false with either bound.
  for (const Case& c :
       {Case{{"--ads", "fill"}, true}, Case{{"--ads", "nofill"}, true}, Case{{"--ads", "fail"}, true},
        Case{{"--ads", "FILL"}, false}, Case{{"--ads"}, false}, Case{{"--ad-latency", "0"}, true},
        Case{{"--ad-latency", "60"}, true}, Case{{"--ad-latency", "61"}, false}, Case{{"--ad-latency", "-1"}, false},
        Case{{"--ad-latency", "nan"}, false}, Case{{"--ad-latency", "1s"}, false}}) {
    std::vector<char*> argv{const_cast<char*>("samosa")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    // Fresh options for each case, so no earlier flag carries over.
    app::Options o;
    std::string error;
    EXPECT_EQ(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error), c.ok)
        << c.args[0] << " " << error;
  }
}

}  // namespace
