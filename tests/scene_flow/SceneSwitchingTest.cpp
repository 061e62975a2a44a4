/*
 * Checks how scene changes are timed and what becomes of a pending change when its scene goes
 * away. Small scenes written as inline JSON are loaded into a TestWorld, the switching components
 * are called or left to run, and the world is stepped past their delay. Callbacks on the scene
 * manager's onLoaded list note names or game times, so a test can tell when a load happened as
 * well as which scene ended up active.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "scene_flow/AutomaticSceneSwitch.h"
#include "scene_flow/SwitchScene.h"
#include "scene_flow/house_ads/AutomaticSceneSwitch.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// Scenes that record when they were loaded.
struct Flow : TestWorld {
  Flow() : TestWorld(false) {
    AddScene("First", R"({"objects": [{"name": "Switch", "id": "s", "components": [{"type": "SwitchScene"}]},
                                      {"name": "Marker", "position": [0, 0, 0]}]})");
    AddScene("Home", R"({"objects": [{"name": "HomeRoot"}]})");
    AddScene("Menu", R"({"objects": [{"name": "MenuRoot"}]})");
    // Hooked up before any Load, so the opening load of First is recorded too: one switch
    // afterwards makes two entries. The lambda keeps `this`, so a Flow has to stay where it was
    // built.
    engine.scenes.onLoaded.push_back([this](const std::string& n) { loads.push_back({n, engine.time}); });
  }
  std::vector<std::pair<std::string, double>> loads;
};

}  // namespace

TEST(SceneSwitching, SecondLoadLevelWithinTheDelayWins) {
  Flow w;
  ASSERT_TRUE(w.Load("First"));
  auto* sw = w.Get("Switch")->GetComponent<SwitchScene>();
  w.Frames(1);
  sw->LoadLevel("Home");
  w.Step(0.1);
  // This call comes 0.1 s into the first one's 0.3 s wait. A load at 0.3 shows that it did not
  // restart the wait, which would have given 0.4.
  sw->LoadLevel("Menu");
  w.RunUntil(1.0);
  // Both pending calls read the later name; the first one already opens "Menu".
  // The second pending call dies with First, so exactly one load follows.
  ASSERT_EQ(w.loads.size(), 2u);
  EXPECT_EQ(w.loads[0].first, "First");
  EXPECT_EQ(w.loads[1].first, "Menu");
  EXPECT_NEAR(w.loads[1].second, 0.3, 1e-6);  // called at t=0, between frames
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Menu");
}

TEST(SceneSwitching, LoadCurrentSceneResetsObjectsAtTheEndOfTheFrame) {
  Flow w;
  ASSERT_TRUE(w.Load("First"));
  eng::GameObject* marker = w.Get("Marker");
  // The weak reference is taken while the marker is alive, because the raw pointer must not be
  // used after the reload. The scene is called First before and after, so the name alone proves
  // nothing; the emptied reference and the position back at the origin do.
  eng::WeakRef old(marker);
  marker->SetPosition({5, 5, 0});
  w.Get("Switch")->GetComponent<SwitchScene>()->LoadCurrentScene();
  w.Frames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "First");
  EXPECT_EQ(w.Get("Marker")->Position(), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(w.loads.size(), 2u);
}

TEST(SceneSwitching, UnknownSceneIsLoggedAndTheGameStays) {
  Flow w;
  ASSERT_TRUE(w.Load("First"));
  w.Get("Switch")->GetComponent<SwitchScene>()->LoadLevel("Nowhere");
  w.Step(0.5);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "First");
  EXPECT_TRUE(w.Logged("Scene 'Nowhere' does not exist; staying in 'First'"));
}

TEST(SceneSwitching, PendingLoadDiesWithItsScene) {
  Flow w;
  ASSERT_TRUE(w.Load("First"));
  w.Get("Switch")->GetComponent<SwitchScene>()->LoadLevel("Menu");
  w.engine.scenes.LoadScene("Home");  // replaces the scene before the 0.3 s are up
  // Runs well past 0.3 s: a pending call that outlived First would have put Menu in place of Home
  // by now.
  w.Step(1.0);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Home");
}

struct AutoCase {
  const char* name;
  const char* json;
  double expectedAt;
};

class AutomaticSwitch : public ::testing::TestWithParam<AutoCase> {};

TEST_P(AutomaticSwitch, OpensHomeAfterItsDefaultWait) {
  TestWorld w(false);
  w.AddScene("Splash", GetParam().json);
  w.AddScene("Home", R"({"objects": [{"name": "HomeRoot"}]})");
  // Stays at -1 if Home never loads, which is far enough from either expected time to fail the
  // check below.
  double at = -1;
  w.engine.scenes.onLoaded.push_back([&](const std::string& n) {
    if (n == "Home") at = w.engine.time;
  });
  ASSERT_TRUE(w.Load("Splash"));
  w.RunUntil(2.0);
  EXPECT_NEAR(at, GetParam().expectedAt, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    BothVariants, AutomaticSwitch,
    ::testing::Values(
        AutoCase{"plain", R"({"objects": [{"name": "Go", "components": [{"type": "AutomaticSceneSwitch"}]}]})", 1.0},
        // The loader adds the SwitchScene the house-ads switch needs.
        AutoCase{
            "houseAds",
            R"({"objects": [{"name": "Go", "components": [{"type": "Vantrel.HouseAds.Api.AutomaticSceneSwitch"}]}]})",
            1.3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneSwitching, LoaderAddsTheSwitchSceneTheHouseAdsSwitchRequires) {
  TestWorld w(false);
  w.AddScene("Splash",
             R"({"objects": [{"name": "Go", "components": [{"type": "Vantrel.HouseAds.Api.AutomaticSceneSwitch"}]}]})");
  ASSERT_TRUE(w.Load("Splash"));
  EXPECT_NE(w.Get("Go")->GetComponent<SwitchScene>(), nullptr);
}

TEST(SceneSwitching, HouseAdsSwitchWithoutSwitchSceneStaysInTheFirstScene) {
  TestWorld w(false);
  w.AddScene("Splash", R"({"objects": []})");
  w.AddScene("Home", R"({"objects": []})");
  ASSERT_TRUE(w.Load("Splash"));
  // Added at run time, so nothing adds the partner.
  w.engine.scenes.CreateObject("Go")->AddComponent<Vantrel::HouseAds::Api::AutomaticSceneSwitch>();
  w.Step(3.0);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Splash");
}

TEST(SceneSwitching, HouseAdsSwitchAddedAtRunTimeWithItsPartnerOpensHome) {
  TestWorld w(false);
  w.AddScene("Splash", R"({"objects": []})");
  w.AddScene("Home", R"({"objects": []})");
  double at = -1;
  w.engine.scenes.onLoaded.push_back([&](const std::string& n) {
    if (n == "Home") at = w.engine.time;
  });
  ASSERT_TRUE(w.Load("Splash"));
  w.RunUntil(0.5);
  // Created at 0.5 s, so at 60 frames a second the next frame is at about 0.517 s and Home is due
  // at about 1.817 s, well inside the 3 s run.
  eng::GameObject* go = w.engine.scenes.CreateObject("Go");
  go->AddComponent<SwitchScene>();
  go->AddComponent<Vantrel::HouseAds::Api::AutomaticSceneSwitch>();
  w.RunUntil(3.0);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Home");
  // Its wait counts from its own start, on the first frame after it was added.
  EXPECT_NEAR(at, 0.5 + 1.0 / 60 + 1.3, 1e-6);
}
