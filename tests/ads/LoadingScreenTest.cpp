/*
 * Checks the overlay and the timing of ad-gated scene loads, started through SwitchScene or
 * directly on LoadingScreen. Each test loads the scene built by FirstScene, fills the ad it needs
 * or leaves it unfilled, starts the load, then reads the recorded ad calls, the active scene and
 * the Loader object. An ad answer such as Fill, Reward or Close is followed by a frame before its
 * effects are read.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/LoadingScreen.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Settings.h"
#include "scene_flow/SwitchScene.h"

using ads_fixture::AdKind;
using ads_fixture::AdWorld;
using ads_fixture::BannerScene;
using ads_fixture::HandlerScene;

namespace {

// The first scene: handler, overlay and a button bound to an ad-gated load.
std::string FirstScene(const std::string& method) {
  // The added text opens with a comma because HandlerScene puts it straight after its own last
  // object.
  return HandlerScene(true, 1, false,
                      R"(,
    {"name": "LoadingScreen", "components": [{"type": "LoadingScreen", "Loader": "@loader"}], "children": [
      {"name": "Loader", "id": "loader", "active": false}]},
    {"name": "Flow", "id": "flow", "components": [{"type": "SwitchScene"}]},
    {"name": "Next", "position": [7, -3, 0], "components": [{"type": "UIRect", "size": [200, 200]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "@flow", "component": "SwitchScene", "method": ")" +
                          method + R"(", "arg": "Target"}]}]})");
}

struct Timeline {
  // -1 means not seen yet. Follow tests the sign, so each time is noted once, and a moment that
  // never comes fails the comparison with 0.3 or 0.5.
  double switched = -1, hidden = -1;
};

// Runs frames from the tap on until the overlay is down, noting when the scene switched.
Timeline Follow(AdWorld& w, double tapAt) {
  Timeline t;
  // Fetched once and read across the switch, so it relies on the overlay outliving the first
  // scene.
  eng::GameObject* loader = w.world.Get("LoadingScreen/Loader");
  // The bound ends the loop after 120 frames, 2 s at 1/60 s each, if the overlay never hides.
  for (int i = 0; i < 120 && t.hidden < 0; ++i) {
    w.world.Frames(1);
    if (t.switched < 0 && w.world.engine.scenes.ActiveName() == "Target") t.switched = w.world.engine.time - tapAt;
    if (!loader->ActiveSelf()) t.hidden = w.world.engine.time - tapAt;
  }
  return t;
}

TEST(LoadingScreen, WithNoAdLoadedTheLoadSwitchesAtPointThreeAndTheOverlayHidesAtPointFive) {
  for (const char* method : {"LoadLevelwithAd", "LoadLevelwithRewardAd"}) {
    AdWorld w;
    w.world.AddScene("S", FirstScene(method));
    w.world.AddScene("Target", BannerScene(true, 0));
    ASSERT_TRUE(w.world.Load("S"));
    w.world.Frames(2);
    w.world.Tap("Next");  // the click falls in the second of its two frames
    const double tapAt = w.world.engine.time;
    EXPECT_TRUE(w.world.Get("LoadingScreen/Loader")->ActiveSelf()) << method;
    EXPECT_TRUE(w.world.Logged(std::string(method) == "LoadLevelwithAd" ? "Interstitial is not ready yet"
                                                                        : "Reward based video ad is not ready yet"));
    const Timeline t = Follow(w, tapAt);
    EXPECT_NEAR(t.switched, 0.3, 1e-6) << method;
    EXPECT_NEAR(t.hidden, 0.5, 1e-6) << method;
  }
}

TEST(LoadingScreen, ALoadedInterstitialShowsUnderTheOverlayAndTheNewScenesBannerFollowsItsClose) {
  AdWorld w;
  w.world.AddScene("S", FirstScene("LoadLevelwithAd"));
  w.world.AddScene("Target", BannerScene(true, 0));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  ASSERT_TRUE(w.ads.Fill(AdKind::Banner));
  ASSERT_TRUE(w.ads.Fill(AdKind::Interstitial));
  w.world.Frames(1);
  // Drops the start-up calls, so that indexes 0 and 1 below belong to this load.
  w.ads.Clear();
  auto* flow = w.world.Get("Flow")->GetComponent<SwitchScene>();
  flow->LoadLevelwithAd("Target");
  ASSERT_EQ(w.ads.calls.size(), 2u);
  EXPECT_EQ(w.ads.calls[0], "destroy banner");
  EXPECT_EQ(w.ads.calls[1], "show interstitial");
  EXPECT_EQ(flow->LevelName(), "Target");
  // 0.6 s is past both the switch at 0.3 s and the hide at 0.5 s.
  w.world.Step(0.6);
  EXPECT_EQ(w.world.engine.scenes.ActiveName(), "Target");
  EXPECT_FALSE(w.world.Get("LoadingScreen/Loader")->ActiveSelf());
  EXPECT_EQ(w.ads.Count("load banner"), 1) << "the new scene's switch asked for its banner";
  // The player closes the ad: the new scene's banner is set up again, the next ad requested.
  w.ads.Clear();
  ASSERT_TRUE(w.ads.Close(AdKind::Interstitial));
  w.world.Frames(1);
  // Target's banner has already been requested while the ad was up, so the close has one to remove
  // before it loads another.
  EXPECT_EQ(w.ads.calls.front(), "destroy banner");
  EXPECT_EQ(w.ads.Count("load banner " + w.world.engine.settings.bannerId + " top"), 1);
  EXPECT_EQ(w.ads.calls.back(), "load interstitial " + w.world.engine.settings.interstitialId);
}

TEST(LoadingScreen, TheRewardedLoadSwitchesWhetherOrNotTheVideoIsWatchedAndGrantsNothing) {
  AdWorld w;
  w.world.AddScene("S", FirstScene("LoadLevelwithRewardAd"));
  w.world.AddScene("Target", BannerScene(false, 0));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  ASSERT_TRUE(w.ads.Fill(AdKind::RewardedVideo));
  w.world.Frames(1);
  w.world.Get("Flow")->GetComponent<SwitchScene>()->LoadLevelwithRewardAd("Target");
  EXPECT_EQ(w.ads.calls.back(), "show rewarded video");
  // Just past the 0.3 s switch, with neither the reward nor the close sent yet.
  w.world.Step(0.35);
  EXPECT_EQ(w.world.engine.scenes.ActiveName(), "Target") << "the video is still up";
  ASSERT_TRUE(w.ads.Reward());
  ASSERT_TRUE(w.ads.Close(AdKind::RewardedVideo));
  w.world.Frames(1);
  EXPECT_TRUE(w.world.Logged("HandleRewardBasedVideoRewarded event received for 1 Reward"));
  EXPECT_EQ(w.world.engine.scenes.ActiveName(), "Target");
}

TEST(LoadingScreen, TwoRequestsWithinHalfASecondEachHideAndTheFirstHideWins) {
  AdWorld w;
  w.world.AddScene("S", FirstScene("LoadLevelwithAd"));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  LoadingScreen* overlay = LoadingScreen::Instance;
  ASSERT_TRUE(overlay);
  overlay->LoadSceneWithAd();
  w.world.Step(0.2);
  overlay->LoadSceneWithAd();
  // 0.2 + 0.31 puts this 0.51 s after the first request, just past its hide at 0.5 s. The second
  // request came at 0.2 s, so its hide is due at 0.7 s.
  w.world.RunUntil(w.world.engine.time + 0.31);
  EXPECT_FALSE(w.world.Get("LoadingScreen/Loader")->ActiveSelf()) << "the first hide, 0.5 s after the first request";
  EXPECT_EQ(w.world.engine.PendingCalls(), 1u) << "the second hide is still due";
}

}  // namespace
