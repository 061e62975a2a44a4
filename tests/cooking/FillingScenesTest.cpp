// The three filling scenes cooked by the samosa program from their input scripts
// (scripts/NAME.txt drags every ingredient onto the bowl in order); the Menu's cards
// that open them are in scene_flow/OpeningScenesTest. Each ends the way its step's family
// member says: the aloo filling fries and its loader goes away, the chicken filling fries
// and keeps its full loader, the paneer filling is done without frying; all three show the
// next button. A child that only follows the hints (--autoplay) cooks each one and ends up
// in Shaping.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "samosa_paths.h"
#include "support/Program.h"

using nlohmann::json;
using testing_program::DumpedObject;

namespace {

struct Filling {
  const char* scene;
  double seconds;            // long enough for the script, the last animation and any frying
  std::vector<int> ids;      // the table's item ids
  bool fries;                // the finished filling fades in under the loader
  bool loaderShownAtEnd;     // frying: the loader panel is still up when the step is done
  bool mixHidesLowerLayers;  // the spoon's mix value is the one NextStep takes as a mix item
  const char* log;           // a line the run writes, and how often
  int logCount;
};

const Filling kFillings[] = {
    {"AlooFilling", 19.5, {0, 1, 2, 3, 4, 5}, true, false, true, "0 / 3", 1},
    {"ChickenFilling", 17, {1, 0, 2, 3, 4}, true, true, false, "Kar", 5},
    {"PaneerFilling", 11, {0, 1, 2, 3, 4}, false, false, false, "0 / 2", 1},
};

std::string Script(const std::string& scene) {
  std::ifstream in(std::string(SAMOSA_ASSET_DIR) + "/../scripts/" + scene + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int Lines(const std::string& out, const std::string& line) {
  int n = 0;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) n += l == line;
  return n;
}

void PrintTo(const Filling& f, std::ostream* os) { *os << f.scene; }

class FillingScene : public testing::TestWithParam<Filling> {};

}  // namespace

TEST_P(FillingScene, TheScriptCooksItToTheEndTheWayItsStepEnds) {
  const Filling& f = GetParam();
  const std::string script = Script(f.scene);
  ASSERT_FALSE(script.empty()) << f.scene;
  std::string out;
  const json dump = testing_program::PlayScene(f.scene, f.scene, script, f.seconds, &out);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["scene"], f.scene);
  auto shown = [&](const std::string& path) { return DumpedObject(dump, path)["active"] == true; };

  EXPECT_TRUE(shown("Canvas/NextBtn"));
  EXPECT_TRUE(shown("Canvas/Hand"));  // it taps at the next button
  for (int id : f.ids) {
    const std::string item = "Canvas/Table/" + std::to_string(id);
    EXPECT_FALSE(shown(item)) << item << ": every set is cleared at its end";
    EXPECT_EQ(DumpedObject(dump, item)["interactable"], false) << item;
  }
  // The spoon went in last: its mixed layer is up; whether the earlier layers are still there
  // follows the family's mix value for NextStep.
  const int spoon = f.ids.back();
  EXPECT_TRUE(shown("Canvas/Bowl/Mixed" + std::to_string(spoon)));
  for (int id = 0; id < spoon; ++id)
    EXPECT_EQ(shown("Canvas/Bowl/Layer" + std::to_string(id)), !f.mixHidesLowerLayers) << id;
  EXPECT_EQ(shown("Canvas/Mixpart"), !f.mixHidesLowerLayers);
  if (f.fries) {
    EXPECT_EQ(shown("Canvas/Loader"), f.loaderShownAtEnd);
    EXPECT_TRUE(shown("Canvas/Bowl/Fried"));
    EXPECT_NEAR(DumpedObject(dump, "Canvas/Bowl/Fried")["color"][3].get<double>(), 1.0, 1e-3);
    EXPECT_NEAR(DumpedObject(dump, "Canvas/Loader/Bar")["scale"][0].get<double>(), 1.0, 1e-3);
    EXPECT_FALSE(shown("Canvas/Steam"));  // shown while it fries, hidden when done
  }
  EXPECT_EQ(Lines(out, f.log), f.logCount) << out;
}

TEST_P(FillingScene, AChildFollowingTheHintsCooksItAndTheNextButtonOpensShaping) {
  const Filling& f = GetParam();
  const std::string prefs = (testing_program::Scratch(std::string("autoplay-") + f.scene) / "p.json").string();
  const testing_program::RunResult r = testing_program::Samosa(
      std::string("--headless --scene ") + f.scene + " --autoplay 1 --goal Shaping --seconds 120 --prefs " + prefs);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("autoplay: reached Shaping"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Fillings, FillingScene, testing::ValuesIn(kFillings),
                         [](const testing::TestParamInfo<Filling>& p) { return std::string(p.param.scene); });

TEST(FillingScenes, WhatEmptiesIntoTheBowlIsEmptyAndTheJarLidIsGoneForGood) {
  const json aloo = testing_program::PlayScene("AlooFilling", "aloo-drain", Script("AlooFilling"), 10.5);
  ASSERT_TRUE(aloo.is_object());
  // The masala jar went in at 7.6 s for 2 s; the spoon is being dragged from 10.2 s on.
  EXPECT_NEAR(DumpedObject(aloo, "Canvas/Drops/Drop4/Jar/Masala")["fillAmount"].get<double>(), 0.0, 1e-3);
  EXPECT_EQ(DumpedObject(aloo, "Canvas/Table/4")["active"], true);  // back on the table, deaf
  EXPECT_EQ(DumpedObject(aloo, "Canvas/Table/4")["interactable"], false);
  EXPECT_EQ(DumpedObject(aloo, "Canvas/Table/4/Lid")["active"], false);
  EXPECT_EQ(DumpedObject(aloo, "Canvas/Table/4/Masala")["active"], true);

  const json chicken = testing_program::PlayScene("ChickenFilling", "chicken-drain", Script("ChickenFilling"), 3.0);
  ASSERT_TRUE(chicken.is_object());
  // Halfway through its 2 s the bottle is about half empty.
  const double oil = DumpedObject(chicken, "Canvas/Drops/Drop1/Bottle/Oil")["fillAmount"].get<double>();
  EXPECT_GT(oil, 0.2);
  EXPECT_LT(oil, 0.8);
}
