// The back-key exit panel: the key opens it once, its buttons take it out or quit, the first
// panel made stays the only one however often its scene is loaded, and it works in every
// scene of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Animator.h"
#include "platform/scene/EventSystem.h"
#include "platform/services/Prefs.h"
#include "platform/services/Settings.h"
#include "scene_flow/ExitPanel.h"
#include "scene_flow/MoreGamesManager.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// A first scene with the panel, and a plain second scene.
const char* kFirst = R"({"objects": [
  {"name": "Shell", "id": "shell", "tag": "GameController", "components": [
    {"type": "ExitPanel", "Panel": "@panel", "BlockPanel": "@block"}], "children": [
    {"name": "Block", "id": "block", "active": false},
    {"name": "Panel", "id": "panel", "active": false, "components": [
      {"type": "Animator", "states": [
        {"name": "movein", "duration": 0.5, "position": [[0, 0, 10, 0], [0.5, 0, 0, 0]]},
        {"name": "moveout", "duration": 0.5, "position": [[0, 0, 0, 0], [0.5, 0, 10, 0]]}]}]}]}]})";
// Has no panel of its own, so a panel found while this scene is active must have lived on from the
// first one.
const char* kOther = R"({"objects": [{"name": "Kitchen"}]})";

// The common start of most tests here: the first scene loaded and run for one frame, with the
// panel closed. The load is checked with EXPECT because gtest's ASSERT macros return from the
// function and can't be used in a constructor.
struct Shell : TestWorld {
  Shell() : TestWorld(false) {
    AddScene("First", kFirst);
    AddScene("Other", kOther);
    EXPECT_TRUE(Load("First"));
    Frames(1);
  }
  // Looked up anew on each call, so it can be used again after another scene is loaded.
  ExitPanel* Exit() { return engine.scenes.FindObjectOfType<ExitPanel>(); }
  eng::Animator* Anim() { return Get("Shell/Panel")->GetComponent<eng::Animator>(); }
  bool BlockShown() { return Get("Shell/Block")->ActiveSelf(); }
};

}  // namespace

TEST(ExitPanel, TheBackKeyOpensThePanelOnceAndASecondPressIsIgnored) {
  Shell s;
  EXPECT_FALSE(s.Exit()->IsPanelIn());
  s.Key(27);
  EXPECT_TRUE(s.Exit()->IsPanelIn());
  EXPECT_TRUE(s.BlockShown());
  EXPECT_TRUE(s.Get("Shell/Panel")->ActiveSelf());
  EXPECT_EQ(s.Anim()->CurrentState(), "movein");
  // Stops at 0.3 of the 0.5 seconds, so the second press lands while the panel is still moving in.
  s.Step(0.3);
  s.Key(27);  // ignored: "movein" runs on from where it was
  EXPECT_EQ(s.Anim()->CurrentState(), "movein");
  // Had the press started the state again, its time would be back near 0.
  EXPECT_GT(s.Anim()->StateTime(), 0.3f);
  EXPECT_TRUE(s.Exit()->IsPanelIn());
}

TEST(ExitPanel, AfterClosePanelTheKeyOpensItAgain) {
  Shell s;
  s.Key(27);
  // Longer than the 0.5 seconds of "movein", so the panel is at rest when it is closed.
  s.Step(0.6);
  s.Exit()->ClosePanel();
  // The flag and the blocking layer go at once, while the "moveout" animation has only begun.
  EXPECT_FALSE(s.Exit()->IsPanelIn());
  EXPECT_FALSE(s.BlockShown());
  EXPECT_EQ(s.Anim()->CurrentState(), "moveout");
  s.Step(0.6);
  EXPECT_TRUE(s.Get("Shell/Panel")->ActiveSelf()) << "the panel stays active after its move-out";
  s.Key(27);
  EXPECT_TRUE(s.Exit()->IsPanelIn());
  EXPECT_TRUE(s.BlockShown());
  EXPECT_EQ(s.Anim()->CurrentState(), "movein");
  // Near 0, so the animation begins afresh on reopening.
  EXPECT_LT(s.Anim()->StateTime(), 0.05f);
}

// PanelIn shows the blocking layer and plays "movein" but leaves the flag as it was. The panel can
// therefore be on its way in while IsPanelIn() is false, and the key then isn't ignored as a
// second press would be.
TEST(ExitPanel, AfterPanelInTheKeyStillFindsItClosedAndRestartsMoveIn) {
  Shell s;
  s.Exit()->PanelIn();
  EXPECT_FALSE(s.Exit()->IsPanelIn());
  EXPECT_TRUE(s.BlockShown());
  EXPECT_EQ(s.Anim()->CurrentState(), "movein");
  s.Step(0.3);
  s.Key(27);
  EXPECT_TRUE(s.Exit()->IsPanelIn());
  EXPECT_EQ(s.Anim()->CurrentState(), "movein");
  EXPECT_LT(s.Anim()->StateTime(), 0.05f) << "restarted from its beginning";
  // Open by the key, PanelIn plays "movein" again and keeps the flag.
  s.Step(0.3);
  s.Exit()->PanelIn();
  EXPECT_TRUE(s.Exit()->IsPanelIn());
  EXPECT_LT(s.Anim()->StateTime(), 0.05f);
}

TEST(ExitPanel, LoadingItsSceneAgainLeavesTheFirstPanelAliveAndItsStateCarriesOver) {
  Shell s;
  // Remembers the very object, so the loop can tell the surviving shell from a fresh copy that
  // looks the same.
  eng::WeakRef first = s.Get("Shell");
  s.Key(27);
  // The first step loads the panel's scene over the living panel, the second a scene without one,
  // and the third comes back. A copy left alive by either load of "First" would make two tagged
  // objects.
  for (const char* scene : {"First", "Other", "First"}) {
    SCOPED_TRACE(scene);
    s.engine.scenes.LoadScene(scene);
    s.Frames(2);
    const std::vector<eng::GameObject*> tagged = s.engine.scenes.FindGameObjectsWithTag("GameController");
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(tagged[0], first.Get());
    // Set by the single key press before the loop and carried through each load.
    EXPECT_TRUE(s.Exit()->IsPanelIn());
  }
  s.Key(27);  // one panel: the key still does nothing while it is in
  // The two frames since the last load and the key press have added to the time; a restart would
  // have set it back.
  EXPECT_GT(s.Anim()->StateTime(), 0.03f);
}

TEST(ExitPanel, ExitApplicationQuitsAtOnceWithThePreferencesWritten) {
  Shell s;
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "samosa_exit_panel_prefs.json";
  // A file from an earlier run could already hold the word looked for below.
  std::filesystem::remove(file);
  s.engine.prefs.Open(file.string());
  s.engine.prefs.SetInt("Vibrate", 0);
  // No frame is stepped between this call and the reading of the file, so a save put off to the
  // end of the frame would be missed.
  s.Exit()->ExitApplication();
  EXPECT_TRUE(s.engine.quitRequested);
  std::ifstream in(file);
  // The extra brackets around the first argument are needed: without them the line would declare a
  // function called text.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Vibrate"), std::string::npos) << "written before the frame ends";
  std::filesystem::remove(file);
}

TEST(ExitPanel, APanelWithoutItsAnimationStatesIsAnAuthoringError) {
  struct Case {
    const char* what;
    // Text to look for in kFirst, what to put in its place, and a part of the log line that must
    // follow.
    std::string from, to, message;
  };
  // Each case spoils one thing the panel depends on: a state under another name, another component
  // where the Animator was, and a null reference.
  const std::vector<Case> cases = {
      {"no moveout", R"("name": "moveout")", R"("name": "out")", "has no state 'moveout'"},
      {"no animator", R"("type": "Animator")", R"("type": "ActiveSwitch")", "has no Animator"},
      {"no blocking layer", R"("BlockPanel": "@block")", R"("BlockPanel": null)",
       "BlockPanel (the blocking layer) is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w(false);
    std::string scene = kFirst;
    // Changes the first match. Each "from" must stay letter for letter as in kFirst, because with
    // no match find gives npos and replace throws out_of_range.
    scene.replace(scene.find(c.from), c.from.size(), c.to);
    w.AddScene("Broken", scene);
    // The result isn't checked, as what counts here is the message in the log.
    w.Load("Broken");
    bool found = false;
    for (const std::string& line : w.Log()) found = found || line.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << ::testing::PrintToString(w.Log());
  }
}

TEST(MoreGamesManager, OpensTheDeveloperPageOfTheSettingsAndLeavesTheGameAlone) {
  Shell s;
  s.engine.settings.developerPage = "https://store.example.org/store/apps/dev?id=kitchen.test";
  std::vector<std::string> opened;
  // Catches the address in a list, so the test can see what would be opened.
  s.engine.openUrlHook = [&](const std::string& url) { opened.push_back(url); };
  eng::GameObject* holder = s.Get("Shell/Block");
  auto* more = holder->AddComponent<MoreGamesManager>();
  // Compared after a frame has run, to show that the game's clock still moves after the button.
  const double before = s.engine.time;
  more->MoreBtnClickFun();
  s.Frames(1);
  // Comparing the whole list also proves that one click opens the page once.
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.org/store/apps/dev?id=kitchen.test"});
  EXPECT_EQ(s.engine.scenes.ActiveName(), "First");
  EXPECT_FALSE(s.engine.quitRequested);
  EXPECT_GT(s.engine.time, before);
  EXPECT_FALSE(s.Exit()->IsPanelIn());
}

// The panel is loaded with the first scene and must work in the others through scene loads alone.
// Each round opens it, checks it and sends it away again, so the next scene starts with the panel
// closed.
TEST(ExitPanelInTheGame, TheBackKeyBringsThePanelInOverEveryScene) {
  TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load(w.engine.scenes.FirstScene()));
  w.RunUntil(1.5);
  for (const std::string& scene : w.engine.scenes.SceneNames()) {
    if (scene == w.engine.scenes.FirstScene()) continue;  // it moves on by itself
    if (scene == "AdTest") continue;                      // the developer's scene, opened only with --scene
    SCOPED_TRACE(scene);
    w.engine.scenes.LoadScene(scene);
    w.Step(1.0);
    ASSERT_EQ(w.engine.scenes.ActiveName(), scene);
    w.Key(27);
    w.Step(1.0);
    eng::GameObject* panel = w.Get("ExitPanel/Panel");
    ASSERT_TRUE(panel->ActiveInHierarchy());
    // The place where "movein" should end, reached within the second stepped above.
    EXPECT_NEAR(panel->Position().y, 0, 0.01) << "the panel came in";
    EXPECT_TRUE(w.Get("ExitPanel/BlockPanel")->ActiveInHierarchy());
    // The scene's own corner buttons (back, home, settings) sit under the blocking layer.
    for (eng::Vec2 corner : {eng::Vec2{80, 1000}, eng::Vec2{1840, 1000}})
      EXPECT_EQ(w.engine.events->Raycast(corner), w.Get("ExitPanel/BlockPanel"));
    w.Tap("ExitPanel/Panel/StayBtn");
    w.Step(1.0);
    EXPECT_FALSE(w.Get("ExitPanel/BlockPanel")->ActiveSelf());
    // Height is checked and not the active flag, since the panel stays active after moving out.
    EXPECT_GT(panel->Position().y, 6) << "the panel went out";
    EXPECT_EQ(w.engine.scenes.ActiveName(), scene);
  }
  // Leaving is tried once, after the loop, because it asks the whole game to quit.
  w.Key(27);
  w.Step(1.0);
  w.Tap("ExitPanel/Panel/LeaveBtn");
  EXPECT_TRUE(w.engine.quitRequested);
}
