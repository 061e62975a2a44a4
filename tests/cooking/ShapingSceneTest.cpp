// The "Shaping" scene played by the samosa program from input scripts: the straight way
// through (scripts/Shaping.txt), and a child's way with misses, early taps and rubs
// beside the sheet (ShapingChild.txt); both end with two closed samosas and the next button.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "samosa_paths.h"
#include "support/Program.h"

namespace {

// What a scripted play left: the dump and what the program printed.
struct ScenePlay {
  nlohmann::json dump;
  std::string out;
  const nlohmann::json& Object(const std::string& path) const { return testing_program::DumpedObject(dump, path); }
};

std::string Script(const std::string& name) {
  std::ifstream in(std::string(SAMOSA_ASSET_DIR) + "/../scripts/" + name + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << name;
  return text.str();
}

ScenePlay Play(const std::string& label, double seconds, const std::string& script) {
  ScenePlay play;
  play.dump = testing_program::PlayScene("Shaping", label, script, seconds, &play.out);
  return play;
}

int Count(const std::string& out, const std::string& line) {
  std::istringstream lines(out);
  int n = 0;
  for (std::string l; std::getline(lines, l);) n += l == line;
  return n;
}

void ExpectBothClosed(const ScenePlay& play) {
  ASSERT_TRUE(play.dump.is_object()) << play.out;
  EXPECT_EQ(play.dump["scene"], "Shaping");
  for (const char* piece : {"Canvas/Part1", "Canvas/Part2"}) {
    EXPECT_EQ(play.Object(piece)["sprite"], "samosa_raw") << piece;
    EXPECT_EQ(play.Object(piece)["active"], true) << piece;
    EXPECT_EQ(play.Object(piece)["interactable"], false) << piece;
  }
  EXPECT_EQ(play.Object("Canvas/NextBtn")["active"], true);  // shown by the step's completion
  for (const char* gone : {"Canvas/Arrow1", "Canvas/SecondArrow", "Canvas/Sheet", "Canvas/KnifeAnim", "Canvas/Table/2"})
    EXPECT_EQ(play.Object(gone)["active"], false) << gone;
  const auto& scale = play.Object("Canvas/Sheet")["scale"];
  EXPECT_NEAR(scale[0].get<double>(), 3.02, 1e-3);
  EXPECT_NEAR(scale[1].get<double>(), 2.01, 1e-3);
  for (const char* runner : {"Canvas/Runners/DoughBall", "Canvas/Runners/Spoonful1", "Canvas/Runners/Spoonful2"})
    EXPECT_NEAR(play.Object(runner)["position"][1].get<double>(), -9, 1e-3) << runner;
}

}  // namespace

TEST(ShapingScene, TheStraightWayEndsWithBothSamosasClosedAndTheNextButton) {
  const ScenePlay play = Play("shaping-straight", 8, Script("Shaping"));
  ExpectBothClosed(play);
  EXPECT_EQ(Count(play.out, "-----------------------Call------:"), 6);
}

TEST(ShapingScene, AChildsWayWithMissesAndEarlyTapsStillGetsThere) {
  const ScenePlay play = Play("shaping-child", 11.5, Script("ShapingChild"));
  ExpectBothClosed(play);
  // Four taps on each piece reach the step; the one on the closed first piece does not.
  EXPECT_EQ(Count(play.out, "-----------------------Call------:"), 8);
}

TEST(ShapingScene, HalfTheRubbingLeavesTheSheetHalfStretchedAndTheKnifeWaiting) {
  const ScenePlay play = Play("shaping-half", 3,
                              "at 0.5 drag Canvas/Table/0 to Board\n"
                              "at 0.8 rub Canvas/Table/1 on Sheet for 4\n");
  ASSERT_TRUE(play.dump.is_object()) << play.out;
  // Two rubs on the way in, then 48 in the strokes: 50 of the 101.
  EXPECT_NEAR(play.Object("Canvas/Sheet")["scale"][0].get<double>(), 2.0, 1e-3);
  EXPECT_NEAR(play.Object("Canvas/Sheet")["scale"][1].get<double>(), 1.5, 1e-3);
  EXPECT_EQ(play.Object("Canvas/Table/1")["interactable"], true);
  EXPECT_EQ(play.Object("Canvas/Table/2")["interactable"], false);
  EXPECT_EQ(play.Object("Canvas/Table/0/Ball")["active"], false);  // the dough went onto the board
}

TEST(ShapingScene, AChildFollowingOnlyTheHintsShapesBothAndTheNextButtonOpensFrying) {
  const std::string prefs = (testing_program::Scratch("autoplay-shaping") / "p.json").string();
  const testing_program::RunResult r = testing_program::Samosa(
      "--headless --scene Shaping --autoplay 1 --goal Frying --seconds 120 --trace --prefs " + prefs);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("autoplay: reached Frying"), std::string::npos) << r.out;
  // The pin needs more than one pass: the hand comes back to it while the sheet is small.
  EXPECT_NE(r.out.find(": rub "), std::string::npos) << r.out;
}
