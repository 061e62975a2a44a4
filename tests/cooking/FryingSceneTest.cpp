// The "Frying" scene played by the samosa program from an input script: every samosa into
// the kadai shows the next button; a release just out of reach puts the samosa back.
#include <gtest/gtest.h>

#include <cmath>

#include "support/Program.h"

using nlohmann::json;
using testing_program::DumpedObject;

namespace {

// Plays "Frying" for `seconds` with `script`; returns the final dump.
json PlayFrying(const std::string& label, const std::string& script, double seconds = 3) {
  return testing_program::PlayScene("Frying", "frying-" + label, script, seconds);
}

const json& Object(const json& dump, const std::string& path) { return DumpedObject(dump, path); }

}  // namespace

const char* const kAllIn =
    "at 0.5 drag Canvas/Tray/0 to Kadai\n"
    "at 0.5 drag Canvas/Tray/3 to Kadai\n"
    "at 0.5 drag Canvas/Tray/1 to Kadai\n"
    "at 0.5 drag Canvas/Tray/2 to Kadai\n";

// The child's pale samosas go in and turn golden in the oil before the next button comes.
TEST(FryingScene, ThePaleSamosasTurnGoldenInTheOilBeforeTheNextButton) {
  const json midway = PlayFrying("midway", kAllIn, 1.9);
  ASSERT_TRUE(midway.is_object());
  EXPECT_EQ(Object(midway, "Canvas/Tray/0")["sprite"], "samosa_raw");
  EXPECT_EQ(Object(midway, "Canvas/NextBtn")["active"], false);
  // The last one in is still pale over its golden look; the first is on its way.
  const json& raw = Object(midway, "Canvas/Kadai/InOil/Raw2");
  EXPECT_EQ(raw["active"], true);
  EXPECT_EQ(Object(midway, "Canvas/Kadai/InOil/Fried2")["active"], true);
  const double alpha = raw["color"][3].get<double>();
  EXPECT_GT(alpha, 0.2);
  EXPECT_LT(alpha, 0.95);
  const json golden = PlayFrying("golden", kAllIn, 4.5);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Object(golden, "Canvas/Kadai/InOil/Raw" + std::to_string(i))["active"], false) << i;
  EXPECT_EQ(Object(golden, "Canvas/NextBtn")["active"], true);
}

TEST(FryingScene, EverySamosaDraggedIntoTheKadaiShowsTheNextButton) {
  const json dump = PlayFrying("all", kAllIn, 5);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["scene"], "Frying");
  for (int i = 0; i < 4; ++i) {
    const json& s = Object(dump, "Canvas/Tray/" + std::to_string(i));
    EXPECT_EQ(s["active"], false) << i;
    EXPECT_EQ(s["interactable"], false) << i;
  }
  EXPECT_EQ(Object(dump, "Canvas/NextBtn")["active"], true);
  // The hand taps at the next button: it loops onto the button's middle from close by.
  EXPECT_EQ(Object(dump, "Canvas/Hand")["active"], true);
  const json& hand = Object(dump, "Canvas/Hand")["position"];
  const json& next = Object(dump, "Canvas/NextBtn")["position"];
  EXPECT_LT(std::hypot(hand[0].get<double>() - next[0].get<double>(), hand[1].get<double>() - next[1].get<double>()),
            0.75);
}

TEST(FryingScene, AReleaseJustOutOfReachPutsTheSamosaBackOnTheTray) {
  const json untouched = PlayFrying("none", "");
  // The kadai sits at (4.2, -1.9): this point is 3.02 units above its centre.
  const json dump = PlayFrying("short", "at 0.5 drag Canvas/Tray/1 to 4.2,1.12\n");
  ASSERT_TRUE(dump.is_object() && untouched.is_object());
  const json& s = Object(dump, "Canvas/Tray/1");
  EXPECT_EQ(s["active"], true);
  EXPECT_EQ(s["interactable"], true);
  const json& home = Object(untouched, "Canvas/Tray/1")["position"];
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(s["position"][k].get<double>(), home[k].get<double>(), 1e-4);
  EXPECT_EQ(Object(dump, "Canvas/NextBtn")["active"], false);
  EXPECT_EQ(Object(dump, "Canvas/Hand")["active"], false);  // the drag hid the hint for good
}
