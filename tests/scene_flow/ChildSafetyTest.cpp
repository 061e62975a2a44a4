// What keeps the game safe for a child alone, in the game's own scenes from the first one:
// the back key closes what is on top before the exit panel hears it; the settings popup's
// lasting controls wait for a grown-up's held padlock while home, menu and restart (and the
// back button) want a held press; the frequency cap and the gate in front of reward videos;
// the music kitchen's locked instruments look and sound locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ads/Zuvo_MediationHandler.h"
#include "audio/SettingsManager.h"
#include "helpers/LockedLook.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/Text.h"
#include "platform/services/HouseAds.h"
#include "platform/services/Prefs.h"
#include "platform/services/Settings.h"
#include "scene_flow/ParentsGate.h"
#include "support/RecordingAudio.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

struct Game : TestWorld {
  explicit Game(bool cap = false, bool gateBeforeVideos = false) {
    UseGameScenes();
    if (cap) engine.settings.ads.interstitialAfterRecipes = 1, engine.settings.ads.interstitialGap = 120;
    engine.settings.ads.gateBeforeVideos = gateBeforeVideos;
    engine.openUrlHook = [](const std::string&) {};
    EXPECT_TRUE(Load(engine.scenes.FirstScene()));
    RunUntil(2.5);  // Home, with the first interstitial and video loaded
  }
  bool Shown(const std::string& path) { return Get(path)->ActiveInHierarchy(); }
  bool ExitPanelIn() { return Get("ExitPanel/BlockPanel")->ActiveSelf(); }
  void Back() {
    Key(27);
    Step(0.1);
  }
  void AnswerGate() {
    for (int d : ParentsGate::Current()->Asked()) {
      Tap("ParentsGate/Card/Key" + std::to_string(d));
      Step(0.1);
    }
  }
  float Stored(const char* key) { return engine.prefs.GetFloat(key, -1); }
};

}  // namespace

TEST(BackKey, ClosesTheGateThePopupAndAnAdBeforeTheExitPanel) {
  Game g;
  ASSERT_EQ(g.engine.scenes.ActiveName(), "Home");
  g.Tap("MoreGamesBtn");
  g.Step(0.2);
  ASSERT_TRUE(ParentsGate::Current()->IsOpen());
  g.Back();
  EXPECT_FALSE(ParentsGate::Current()->IsOpen());
  EXPECT_FALSE(g.ExitPanelIn());

  g.Tap("SettingsBtn");
  g.Step(1.0);  // the popup is in
  SettingsManager* popup = SettingsManager::Instance;
  ASSERT_TRUE(popup->IsSettingsOpen());
  g.Back();
  EXPECT_FALSE(popup->IsSettingsOpen());
  EXPECT_FALSE(g.ExitPanelIn());
  g.Step(1.0);

  Zuvo_MediationHandler::Instance->ShowInterstitial();
  g.Step(0.2);
  ASSERT_TRUE(g.Find("Ads/Interstitial") && g.Shown("Ads/Interstitial"));
  g.Back();
  g.Step(0.1);
  EXPECT_FALSE(g.Find("Ads/Interstitial") && g.Shown("Ads/Interstitial"));
  EXPECT_TRUE(g.Logged("HandleInterstitialClosed event received"));
  EXPECT_FALSE(g.ExitPanelIn());

  g.Back();  // nothing on top: the exit panel comes in, as it always did
  EXPECT_TRUE(g.ExitPanelIn());
  g.Back();  // and a second press while it is in does nothing
  EXPECT_TRUE(g.ExitPanelIn());
}

TEST(BackKey, AfterStayTheSceneTakesATapAtOnceAndThePanelNoneOffScreen) {
  Game g;
  g.Back();
  g.Step(1.0);
  ASSERT_TRUE(g.ExitPanelIn());
  g.Tap("ExitPanel/Panel/StayBtn");
  ASSERT_FALSE(g.ExitPanelIn());
  g.Tap("PlayBtn");  // the panel is still gliding away over it
  g.Step(0.5);
  EXPECT_EQ(g.engine.scenes.ActiveName(), "Menu");
  // Parked above the screen, the panel's buttons cannot be reached from the letterbox bar.
  g.Tap("ExitPanel/Panel/LeaveBtn");
  g.Step(0.1);
  EXPECT_FALSE(g.engine.quitRequested);
}

TEST(SettingsLock, TheLastingControlsWaitForAGrownUpsHeldPadlock) {
  Game g;
  g.Tap("SettingsBtn");
  g.Step(1.0);
  const std::string btns = "SettingsPopup/SettingsBtns/";
  const float music = g.Stored("BGMVolume");
  g.Tap(btns + "MusicBtn");
  g.Tap(btns + "SoundBtn");
  g.Tap(btns + "TutorialToggle");
  g.Tap(btns + "VibrateToggle");
  g.Tap(btns + "Padlock");  // a tap on the padlock is no grown-up
  g.Step(0.5);
  EXPECT_EQ(g.Stored("BGMVolume"), music);
  EXPECT_EQ(g.engine.prefs.GetInt("MiniTutor", 7), 7);
  EXPECT_EQ(g.engine.prefs.GetInt("Vibrate", 7), 7);
  EXPECT_TRUE(g.Shown(btns + "Padlock/Shut"));

  // The toggles' hit areas are at least 120 design pixels in their thin direction.
  for (const char* toggle : {"VibrateToggle", "TutorialToggle"}) {
    eng::GameObject* area = g.Get(btns + toggle + "/HitArea");
    const eng::Vec2 size = area->GetComponent<eng::Image>()->LocalSize() * area->LossyScale().y * 100.0f;
    EXPECT_GE(std::min(size.x, size.y), 120) << toggle;
  }

  g.Hold(btns + "Padlock", 1.0);  // not long enough
  EXPECT_TRUE(g.Shown(btns + "Padlock/Shut"));
  g.Hold(btns + "Padlock", 2.1);
  EXPECT_TRUE(g.Shown(btns + "Padlock/Open"));
  g.Tap(btns + "MusicBtn");
  g.Tap(btns + "TutorialToggle");
  EXPECT_EQ(g.Stored("BGMVolume"), 0.0f);
  EXPECT_EQ(g.engine.prefs.GetInt("MiniTutor", 7), 0);

  g.Tap("SettingsBtn");  // closing it shuts the lock for the next child
  g.Step(1.0);
  g.Tap("SettingsBtn");
  g.Step(1.0);
  EXPECT_TRUE(g.Shown(btns + "Padlock/Shut"));
  g.Tap(btns + "MusicBtn");
  EXPECT_EQ(g.Stored("BGMVolume"), 0.0f);

  // Home, menu and restart stay the child's, for a held press: a tap leaves nothing.
  g.Tap(btns + "MenuBtn");
  g.Step(0.5);
  EXPECT_EQ(g.engine.scenes.ActiveName(), "Home");
  g.Hold(btns + "MenuBtn", 1.1);
  g.Step(0.5);
  EXPECT_EQ(g.engine.scenes.ActiveName(), "Menu");
}

TEST(BackButton, ATapShowsHowAndOnlyAHeldPressLeavesTheRecipe) {
  TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("Frying"));
  w.Step(0.5);
  eng::GameObject* back = w.Get("Canvas/BackBtn");
  // No bigger than an ingredient, and still a target a child can hit.
  const eng::Vec2 size = back->GetComponent<eng::Image>()->LocalSize() * back->LossyScale().x * 100.0f;
  EXPECT_LE(size.x, 136);
  EXPECT_GE(size.y, 120);
  for (int i = 0; i < 5; ++i) {
    w.Tap(back);
    w.Step(0.2);
  }
  w.DragTo(back, {0, 0, 0});
  w.Step(1.0);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Frying");
  w.Tap(back);
  EXPECT_TRUE(w.Get("Canvas/BackBtn/HoldHint")->ActiveSelf());  // a hand shows the long press
  w.Hold(back, 0.6);
  w.Step(1.0);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Frying");
  w.Hold(back, 1.05);
  w.Step(0.5);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Menu");
}

TEST(FrequencyCap, NoInterstitialBeforeAFinishedRecipeThenOneEvery120Seconds) {
  Game g(true);
  auto shows = [&] {
    Zuvo_MediationHandler::Instance->ShowInterstitial();
    g.Step(0.2);
    const bool up = g.Find("Ads/Interstitial") && g.Shown("Ads/Interstitial");
    if (up) g.Tap("Ads/Interstitial/Close"), g.Step(1.5);  // closed, and the next one loaded
    return up;
  };
  EXPECT_FALSE(shows());
  EXPECT_TRUE(g.Logged(eng::ads::HouseAds::kCapped));
  g.engine.scenes.LoadScene("Celebration");  // the happy ending: a recipe is done
  g.Step(0.5);
  EXPECT_TRUE(shows());
  EXPECT_FALSE(shows());  // too soon
  g.Step(60);
  EXPECT_FALSE(shows());
  g.Step(60);
  EXPECT_TRUE(shows());
}

TEST(RewardVideo, ALockTapAsksAGrownUpFirstThenPlaysTheVideo) {
  for (bool gate : {true, false}) {
    SCOPED_TRACE(gate ? "gate on" : "gate off");
    Game g(false, gate);
    g.Tap("MusicKitchenLink");
    g.Step(1.5);
    ASSERT_EQ(g.engine.scenes.ActiveName(), "MusicKitchen");
    g.Tap("Canvas/RewardBtn-0");
    g.Step(0.2);
    EXPECT_EQ(ParentsGate::Current()->IsOpen(), gate);
    if (gate) {
      EXPECT_FALSE(g.Logged("HandleRewardBasedVideoOpened event received"));
      g.Tap("ParentsGate/Card/Key" + std::to_string((ParentsGate::Current()->Asked()[0] + 1) % 10));  // wrong
      g.Step(0.2);
      EXPECT_FALSE(g.Logged("HandleRewardBasedVideoOpened event received"));
      g.Tap("Canvas/RewardBtn-0");
      g.Step(0.2);
      g.AnswerGate();
    }
    g.Step(0.2);
    EXPECT_TRUE(g.Logged("HandleRewardBasedVideoOpened event received"));
  }
}

TEST(LockedInstruments, LookLockedAndAnswerATapWithTheSoftLockedSound) {
  Game g;
  testing_world::RecordingAudio audio;
  g.engine.audio = &audio;
  g.Tap("MusicKitchenLink");
  g.Step(1.5);
  eng::GameObject* bell = g.Get("Canvas/Bell");
  ASSERT_TRUE(bell->GetComponent<LockedLook>()->Locked());
  EXPECT_TRUE(g.Shown("Canvas/Bell/Padlock"));
  EXPECT_LT(bell->GetComponent<eng::Image>()->color.r, 0.6f);
  audio.Clear();
  // A tap on the bell away from its television.
  const eng::Vec3 at = bell->Position() + eng::Vec3{-0.4f, -0.4f, 0};
  g.engine.input.MovePointer({eng::Camera::WorldToScreen(at).x, eng::Camera::WorldToScreen(at).y});
  g.engine.input.PressPointer();
  g.Frames(1);
  g.engine.input.ReleasePointer();
  g.Frames(2);
  bool soft = false;
  for (const auto& e : audio.Events()) soft = soft || e.clip == "slide_back";
  EXPECT_TRUE(soft);
  g.engine.audio = nullptr;
}
