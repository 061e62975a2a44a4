// The Decoration scene played by the samosa program: from the first scene to the happy
// ending with one locked item unlocked by a video watched to its end and another whose
// video was closed early (scripts/DecoratePlate.txt), then a second start with the
// same preference file; and the scene's own table, the plate carried to the Celebration.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cooking/Decorations.h"
#include "cooking/FinishedPlate.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ui/Image.h"
#include "samosa_paths.h"
#include "support/Program.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_program::RunResult;
using testing_program::Samosa;
using testing_program::Scratch;

namespace {

Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, false);
}

const Json& Object(const Json& dump, const std::string& path) {
  static const Json missing = Json::object();
  for (const Json& o : dump["objects"])
    if (o["path"] == path) return o;
  ADD_FAILURE() << "no object " << path << " in the dump";
  return missing;
}

int Count(const std::string& text, const std::string& line) {
  int n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(DecorationScene, AWatchedVideoUnlocksForGoodAndAClosedOneUnlocksNothing) {
  const fs::path dir = Scratch("decorate");
  const std::string prefs = (dir / "prefs.json").string();
  const std::string script = std::string(SAMOSA_ASSET_DIR) + "/../scripts/DecoratePlate.txt";

  // First run: from the first scene to the Celebration.
  const std::string demo = std::string(SAMOSA_ASSET_DIR) + "/../scripts/demo-settings.json";
  RunResult first = Samosa("--headless --trace --ads fill --seconds 63 --settings " + demo + " --input " + script +
                           " --prefs " + prefs + " --dump " + (dir / "first.json").string());
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_NE(first.out.find("scene Decoration loaded"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("scene Celebration loaded"), std::string::npos) << first.out;
  EXPECT_EQ(first.out.find("input line"), std::string::npos) << "every scripted object was there:\n" << first.out;
  EXPECT_EQ(Count(first.out, "Got Reward Call from Ads"), 1) << "only the video watched to its end rewards";
  EXPECT_EQ(Count(first.out, "HandleRewardBasedVideoOpened event received"), 2);
  const Json stored = ReadJson(prefs);
  ASSERT_FALSE(stored.is_discarded());
  EXPECT_EQ(stored["REWARDDecoration3"]["int"], 1) << stored.dump();
  EXPECT_FALSE(stored.contains("REWARDDecoration7")) << "the carrot's video was closed early";
  // The child's plate, big in the Celebration: mango chutney (unlocked), cucumber (the
  // carrot stayed locked), the juice box and the pink plate.
  const Json dump = ReadJson(dir / "first.json");
  ASSERT_FALSE(dump.is_discarded());
  EXPECT_EQ(Object(dump, "Canvas/Table/Spread/Plate/Dip")["sprite"], "dip_mango");
  EXPECT_EQ(Object(dump, "Canvas/Table/Spread/Plate/Garnish")["sprite"], "emoji_cucumber");
  EXPECT_EQ(Object(dump, "Canvas/Table/Spread/Drink")["sprite"], "emoji_juice");
  EXPECT_EQ(Object(dump, "Canvas/Table/Spread/Plate")["sprite"], "plate_pink");

  // Second start with the same preferences: the mango chutney goes straight onto the
  // plate, and the carrot is still behind its lock.
  {
    std::ofstream(dir / "again.txt") << "at 1 tap Canvas/Panel1/Category0\n"
                                        "at 1.5 drag Canvas/Panel2/3 to Canvas/Table/Spread/Plate\n"
                                        "at 2.5 tap Canvas/Panel1/Category1\n";
  }
  RunResult second = Samosa("--headless --scene Decoration --seconds 3.5 --input " + (dir / "again.txt").string() +
                            " --prefs " + prefs + " --dump " + (dir / "second.json").string());
  ASSERT_EQ(second.status, 0) << second.out;
  const Json again = ReadJson(dir / "second.json");
  ASSERT_FALSE(again.is_discarded());
  EXPECT_EQ(Object(again, "Canvas/Table/Spread/Plate/Dip")["sprite"], "dip_mango");
  EXPECT_TRUE(Object(again, "Canvas/Table/Spread/Plate/Dip")["active"]);
  const Json& carrotSlot = Object(again, "Canvas/Panel2/7");  // the slot comes first, then its lock
  EXPECT_EQ(carrotSlot["sprite"], "emoji_carrot");
  EXPECT_FALSE(carrotSlot["blocksPointer"]) << "the carrot's slot is locked";
  bool lockShown = false;
  for (const Json& o : again["objects"])
    if (o["path"] == "Canvas/Panel2/7" && o["sprite"] == "lock_cover") lockShown = o["active"];
  EXPECT_TRUE(lockShown) << "the carrot's lock button stands over it";
  fs::remove_all(dir);
}

TEST(DecorationScene, TheGameTableNumbersItsItemsAndLocksTheLastOfEachCategory) {
  testing_world::TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("Decoration"));
  w.Frames(1);
  auto* step = w.Get("DecorationStep")->GetComponent<Decorations>();
  EXPECT_EQ(step->Panel2Count, 4);
  EXPECT_EQ(step->MainContent.size(), 4u);
  EXPECT_EQ(step->LevelName, "Decoration");
  EXPECT_EQ(step->RewardLockID, (std::vector<int>{3, 7, 11, 15}));
  EXPECT_FALSE(w.Get("Canvas/Panel2")->ActiveSelf()) << "hidden until a category is chosen";
  for (int c = 0; c < 4; ++c) {
    w.Tap("Canvas/Panel1/Category" + std::to_string(c));
    w.Step(0.2);
    EXPECT_EQ(step->ShownCategory(), c);
    EXPECT_TRUE(w.Find("Canvas/Panel2/" + std::to_string(4 * c + 3))) << "category " << c;
    int locks = 0;
    for (const eng::WeakRef& lock : step->RewardButtons) locks += lock->ActiveSelf();
    EXPECT_EQ(locks, 1) << "one locked item in category " << c;
  }
}

TEST(DecorationScene, TheDoneButtonCarriesThePlateToTheCelebration) {
  FinishedPlate::Forget();
  testing_world::TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("Decoration"));
  w.Frames(1);
  const char* plate = "Canvas/Table/Spread/Plate";
  for (int c = 0; c < 4; ++c) {
    w.Tap("Canvas/Panel1/Category" + std::to_string(c));
    w.Step(0.2);
    w.DragOnto(w.Get("Canvas/Panel2/" + std::to_string(4 * c + 1)), w.Get(plate));
    w.Step(0.2);
  }
  ASSERT_TRUE(w.Get("Canvas/DoneBtn")->ActiveSelf());
  w.Tap("Canvas/DoneBtn");
  EXPECT_TRUE(FinishedPlate::HasRemembered());
  w.Step(0.5);
  ASSERT_EQ(w.engine.scenes.ActiveName(), "Celebration");
  w.Frames(1);
  auto sprite = [&](const std::string& path) { return w.Get(path)->GetComponent<eng::Image>()->sprite->name; };
  EXPECT_EQ(sprite("Canvas/Table/Spread/Plate/Dip"), "dip_tamarind");
  EXPECT_EQ(sprite("Canvas/Table/Spread/Plate/Garnish"), "emoji_lemon");
  EXPECT_EQ(sprite("Canvas/Table/Spread/Drink"), "emoji_juice");
  EXPECT_EQ(sprite(plate), "plate_leaf");
  EXPECT_TRUE(w.Get("Canvas/Table/Spread/Drink")->ActiveSelf());
  // The cheer follows once the sounds are up: the poppers burst.
  w.Step(0.5);
  EXPECT_GT(w.Get("Canvas/ConfettiLeft0")->GetComponent<eng::ParticleEmitter>()->Particles().size(), 30u);
  // Big buttons: cook again (Menu) and Home.
  w.Tap("Canvas/AgainBtn");
  w.Step(0.5);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Menu");
  FinishedPlate::Forget();
}

TEST(DecorationScene, ACelebrationWithNoPlateRememberedShowsThePlateAsAuthored) {
  FinishedPlate::Forget();
  testing_world::TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("Celebration"));
  w.Frames(1);
  EXPECT_FALSE(w.Get("Canvas/Table/Spread/Drink")->ActiveSelf());
  EXPECT_EQ(w.Get("Canvas/Table/Spread/Plate")->GetComponent<eng::Image>()->sprite->name, "plate");
}

TEST(DecorationScene, AChildFollowingTheHandDecoratesEveryCategoryAndReachesTheCelebration) {
  const fs::path dir = Scratch("decorate-autoplay");
  const RunResult r = Samosa("--headless --scene Decoration --autoplay 1 --trace --prefs " + (dir / "p.json").string());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("autoplay: reached Celebration at t="), std::string::npos) << r.out;
  // Four pokes at the category buttons, four drags to the plate, then the done button.
  EXPECT_EQ(Count(r.out, "-> -1.30,-1.00"), 4) << r.out;
  EXPECT_EQ(Count(r.out, "tap new Canvas/DoneBtn"), 1) << r.out;
  fs::remove_all(dir);
}

TEST(DecorationScene, TheHandRestsWhileTheNoVideoPopupIsUp) {
  testing_world::TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("Decoration"));
  w.Frames(2);
  eng::GameObject* hand = w.Get("Canvas/Hand");
  EXPECT_TRUE(hand->ActiveSelf()) << "pointing at the first category";
  w.Tap("Canvas/Panel1/Category0");
  w.Step(0.2);
  w.Tap("Canvas/Panel2/3");  // the mango chutney's lock; no ad components here
  w.Frames(1);
  ASSERT_TRUE(w.Get("Canvas/NoVideoPopup")->ActiveSelf());
  EXPECT_FALSE(hand->ActiveSelf());
  w.Tap("Canvas/NoVideoPopup/CloseBtn");
  w.Frames(2);
  EXPECT_FALSE(w.Get("Canvas/NoVideoPopup")->ActiveSelf());
  EXPECT_TRUE(hand->ActiveSelf()) << "back to pointing from the first open item to the plate";
}
