/*
 * Checks Zuvo_MediationHandler against the recording ad network: the first-run volumes, the order
 * of start-up requests, banner placement, retries, and what showing and closing a full-screen ad
 * does to the scene's banner. Most tests load a fixture scene, run a frame so that the start-up
 * requests go out, answer them with Fill, Fail, Reward or Close, and run another frame before
 * reading calls, objects and log lines. The list of calls keeps growing, so several tests clear it
 * to make an index or a count refer to the step just taken. The last test covers the refusal of a
 * bad banner position when a scene loads.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/BannerActivate.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Prefs.h"
#include "platform/services/Settings.h"

using ads_fixture::AdKind;
using ads_fixture::AdWorld;
using ads_fixture::BannerScene;
using ads_fixture::HandlerScene;

namespace {

TEST(MediationHandler, FirstRunWritesBothVolumesOnce) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(true, 1));
  ASSERT_TRUE(w.world.Load("S"));
  eng::Prefs& prefs = w.world.engine.prefs;
  EXPECT_EQ(prefs.GetInt("SetVolume", 0), 1);
  // The default of -1 differs from both volumes used here, so a key that was not written fails the
  // check instead of passing as silence.
  EXPECT_EQ(prefs.GetFloat("BGMVolume", -1), 1.0f);
  EXPECT_EQ(prefs.GetFloat("SoundVolume", -1), 1.0f);

  // Second run: the player's choices survive.
  prefs.SetFloat("BGMVolume", 0.0f);
  prefs.SetFloat("SoundVolume", 0.0f);
  // Loading again in the same world keeps the store. SetVolume is still 1, so the two zeros must
  // be left alone.
  ASSERT_TRUE(w.world.Load("S"));
  EXPECT_EQ(prefs.GetFloat("BGMVolume", -1), 0.0f);
  EXPECT_EQ(prefs.GetFloat("SoundVolume", -1), 0.0f);

  // A stored 0 counts as a first run again.
  prefs.SetInt("SetVolume", 0);
  ASSERT_TRUE(w.world.Load("S"));
  EXPECT_EQ(prefs.GetInt("SetVolume", 0), 1);
  EXPECT_EQ(prefs.GetFloat("BGMVolume", -1), 1.0f);
  EXPECT_EQ(prefs.GetFloat("SoundVolume", -1), 1.0f);
}

TEST(MediationHandler, StartConfiguresForChildrenThenRequestsVideoThenInterstitial) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(false, 1));
  ASSERT_TRUE(w.world.Load("S"));
  // The volumes are written during the load itself, but the ad network is not touched until a
  // frame runs.
  EXPECT_TRUE(w.ads.calls.empty()) << "nothing before the first frame";
  w.world.Frames(1);
  const auto& s = w.world.engine.settings;
  // Only the first three calls have a fixed order here, so more may follow. The child tags must be
  // set before the first load, or that request would go out without them.
  ASSERT_GE(w.ads.calls.size(), 3u);
  EXPECT_EQ(w.ads.calls[0], "initialize child-directed under-age");
  EXPECT_EQ(w.ads.calls[1], "load rewarded video " + s.rewardedVideoId);
  EXPECT_EQ(w.ads.calls[2], "load interstitial " + s.interstitialId);
  const auto config = eng::ads::MobileAds::GetRequestConfiguration();
  EXPECT_TRUE(config.tagForChildDirectedTreatment);
  EXPECT_TRUE(config.tagForUnderAgeOfConsent);
  // The rewarded object: its five handlers, in the given order, and it is never replaced.
  auto video = w.Handler()->rewardBasedVideo;
  ASSERT_TRUE(video);
  EXPECT_EQ(video->OnAdLoaded.Count() + video->OnAdFailedToLoad.Count() + video->OnAdOpening.Count() +
                video->OnAdRewarded.Count() + video->OnAdClosed.Count(),
            5);
  w.Handler()->RequestRewardBasedVideo();
  // A repeated request loads into the same object, so the five subscriptions counted above stay
  // valid and need not be made again.
  EXPECT_EQ(w.Handler()->rewardBasedVideo, video);
}

TEST(MediationHandler, BannerPositionTextIsCaseSensitive) {
  struct Case {
    const char* text;
    eng::ads::AdPosition at;
  };
  // Only the exact text BOTTOM gives the bottom. Other spellings fall through to the top without
  // an error, so a typing slip moves the banner instead of failing.
  for (const Case& c : {Case{"BOTTOM", eng::ads::AdPosition::Bottom}, Case{"Bottom", eng::ads::AdPosition::Top},
                        Case{"bottom", eng::ads::AdPosition::Top}, Case{"TOP", eng::ads::AdPosition::Top},
                        Case{"", eng::ads::AdPosition::Top}}) {
    AdWorld w;
    // The scene's own switch is off, so the banner examined below comes from the direct request.
    w.world.AddScene("S", HandlerScene(false, 1));
    ASSERT_TRUE(w.world.Load("S"));
    w.world.Frames(1);
    w.Handler()->RequestBanner(c.text);
    ASSERT_TRUE(w.Handler()->bannerView);
    EXPECT_EQ(w.Handler()->bannerView->Position(), c.at) << '"' << c.text << '"';
  }
}

TEST(MediationHandler, TwoBannerRequestsLeaveOneBanner) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(true, 1));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);  // the scene's banner switch asks for the bottom banner
  w.ads.Clear();
  w.Handler()->RequestBanner("TOP");
  // Exactly two calls: the old banner is destroyed before the new one loads, so two strips are
  // never up together.
  ASSERT_EQ(w.ads.calls.size(), 2u);
  EXPECT_EQ(w.ads.calls[0], "destroy banner");
  EXPECT_EQ(w.ads.calls[1], "load banner " + w.world.engine.settings.bannerId + " top");
  ASSERT_EQ(w.ads.Banners().size(), 1u);
  EXPECT_EQ(w.ads.Banners()[0], w.Handler()->bannerView);
}

TEST(MediationHandler, BannerSwitchRequestsAtItsPositionOrRemovesTheBanner) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(true, 0));
  w.world.AddScene("NoBanner", BannerScene(false, 1));
  w.world.AddScene("Bottom", BannerScene(true, 1));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  EXPECT_EQ(w.ads.Count("load banner"), 1);
  EXPECT_EQ(w.ads.calls.back(), "load banner " + w.world.engine.settings.bannerId + " top");
  ASSERT_TRUE(w.ads.Fill(AdKind::Banner));
  w.world.Frames(1);
  EXPECT_TRUE(w.world.Logged("HandleAdLoaded event received"));

  // A scene that shows no banner removes the one left from the scene before.
  w.world.engine.scenes.LoadScene("NoBanner");
  w.world.Frames(2);
  // The handler keeps its pointer to the destroyed view, so a non-null bannerView does not mean
  // that a banner is showing.
  EXPECT_TRUE(w.Handler()->bannerView->IsDestroyed());
  EXPECT_TRUE(w.ads.Banners().empty());

  w.world.engine.scenes.LoadScene("Bottom");
  w.world.Frames(2);
  ASSERT_EQ(w.ads.Banners().size(), 1u);
  EXPECT_EQ(w.ads.Banners()[0]->Position(), eng::ads::AdPosition::Bottom);
}

TEST(MediationHandler, ThreeInterstitialFailuresGiveTwoReRequests) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(false, 1));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  EXPECT_EQ(w.ads.Count("load interstitial"), 1);
  // The load at start is the first. Failure one brings load two, failure two brings load three,
  // and failure three brings none, which makes the total of 3 checked below.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(w.ads.Fail(AdKind::Interstitial, "No fill")) << i;
    w.world.Frames(1);
  }
  EXPECT_EQ(w.ads.Count("load interstitial"), 3) << "the first load and two retries";
  EXPECT_EQ(w.Handler()->FailedInterstitialLoads(), 3);
  EXPECT_EQ(w.ads.Waiting(AdKind::Interstitial), 0) << "idle after the third failure";
  int logged = 0;
  // Each matching line adds 1, as the comparison's bool converts to an int.
  for (auto& l : w.world.Log()) logged += l == "HandleInterstitialFailedToLoad event received with message: No fill";
  EXPECT_EQ(logged, 3);
  // The count is never reset: an explicit request that fails again is not retried.
  w.Handler()->RequestInterstitial();
  ASSERT_TRUE(w.ads.Fail(AdKind::Interstitial));
  w.world.Frames(1);
  // The three loads from before plus the explicit one; a retry would have made it 5.
  EXPECT_EQ(w.ads.Count("load interstitial"), 4);
}

TEST(MediationHandler, ShownInterstitialRemovesTheBannerAndItsCloseBringsTheScenesBannerBack) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(true, 1));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  ASSERT_TRUE(w.ads.Fill(AdKind::Banner));
  ASSERT_TRUE(w.ads.Fill(AdKind::Interstitial));
  w.world.Frames(1);
  ASSERT_TRUE(w.Handler()->interstitial->IsLoaded());
  w.ads.Clear();

  w.Handler()->ShowInterstitial();
  // The banner goes first, so that it does not stay up beside the full-screen ad.
  ASSERT_EQ(w.ads.calls.size(), 2u);
  EXPECT_EQ(w.ads.calls[0], "destroy banner");
  EXPECT_EQ(w.ads.calls[1], "show interstitial");
  // Ad events reach the handler's log on a later frame, so code that calls a show method cannot
  // count on its opened event when the call returns.
  EXPECT_FALSE(w.world.Logged("HandleInterstitialOpened event received")) << "never inside the call";
  w.world.Frames(1);
  EXPECT_TRUE(w.world.Logged("HandleInterstitialOpened event received"));

  w.ads.Clear();
  ASSERT_TRUE(w.ads.Close(AdKind::Interstitial));
  w.world.Frames(1);
  EXPECT_TRUE(w.world.Logged("HandleInterstitialClosed event received"));
  // The banner went before the ad, so only the new one is asked for; then the next interstitial.
  ASSERT_EQ(w.ads.calls.size(), 3u);
  // The scene's switch has position 1, which is why the banner returns at the bottom.
  EXPECT_EQ(w.ads.calls[0], "load banner " + w.world.engine.settings.bannerId + " bottom");
  // An interstitial is used once: the shown one is destroyed and another takes its place, while
  // the rewarded video object is kept and loaded again.
  EXPECT_EQ(w.ads.calls[1], "destroy interstitial");
  EXPECT_EQ(w.ads.calls[2], "load interstitial " + w.world.engine.settings.interstitialId);
}

TEST(MediationHandler, ShowingWhatIsNotLoadedOnlyLogs) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(true, 1));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  ASSERT_TRUE(w.ads.Fill(AdKind::Banner));
  w.world.Frames(1);
  w.ads.Clear();
  // Readiness has to be tested before the banner is removed. Otherwise a show that cannot happen
  // would cost the scene its banner, and no close would follow to bring it back.
  w.Handler()->ShowInterstitial();
  w.Handler()->ShowRewardBasedVideo();
  EXPECT_TRUE(w.world.Logged("Interstitial is not ready yet"));
  EXPECT_TRUE(w.world.Logged("Reward based video ad is not ready yet"));
  EXPECT_TRUE(w.ads.calls.empty()) << "no banner removed, nothing requested";
  EXPECT_FALSE(w.Handler()->bannerView->IsDestroyed());
}

TEST(MediationHandler, RewardedVideoEventsLogAndItsCloseReloadsThenSetsTheBanner) {
  AdWorld w;
  w.world.AddScene("S", HandlerScene(true, 0));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  ASSERT_TRUE(w.ads.Fill(AdKind::RewardedVideo));
  w.world.Frames(1);
  EXPECT_TRUE(w.world.Logged("HandleRewardBasedVideoLoaded event received"));
  w.Handler()->ShowRewardBasedVideo();
  w.world.Frames(1);
  EXPECT_TRUE(w.world.Logged("HandleRewardBasedVideoOpened event received"));
  // The amount is logged in its shortest form: 2.5 stays 2.5, and the 1 further down prints
  // without decimals.
  ASSERT_TRUE(w.ads.Reward({2.5, "coins"}));
  w.world.Frames(1);
  EXPECT_TRUE(w.world.Logged("HandleRewardBasedVideoRewarded event received for 2.5 coins"));
  ASSERT_TRUE(w.ads.Reward({1, "Reward"}));
  w.world.Frames(1);
  EXPECT_TRUE(w.world.Logged("HandleRewardBasedVideoRewarded event received for 1 Reward"));
  w.ads.Clear();
  ASSERT_TRUE(w.ads.Close(AdKind::RewardedVideo));
  w.world.Frames(1);
  EXPECT_TRUE(w.world.Logged("HandleRewardBasedVideoClosed event received"));
  // The two ends of the list are checked, not its exact length. The order is the reverse of an
  // interstitial's close: here the next video is requested first and the banner comes last.
  ASSERT_GE(w.ads.calls.size(), 2u);
  EXPECT_EQ(w.ads.calls[0], "load rewarded video " + w.world.engine.settings.rewardedVideoId);
  EXPECT_EQ(w.ads.calls.back(), "load banner " + w.world.engine.settings.bannerId + " top");
  // Failures of banners and videos are logged, not retried.
  w.ads.Clear();
  // Both failures have something to answer, because the close has just left a video load and a
  // banner load waiting.
  ASSERT_TRUE(w.ads.Fail(AdKind::RewardedVideo, "Network error"));
  ASSERT_TRUE(w.ads.Fail(AdKind::Banner, "No fill"));
  w.world.Frames(1);
  EXPECT_TRUE(w.world.Logged("HandleRewardBasedVideoFailedToLoad event received with message: Network error"));
  EXPECT_TRUE(w.world.Logged("HandleFailedToReceiveAd event received with message: No fill"));
  EXPECT_TRUE(w.ads.calls.empty());
}

TEST(MediationHandler, FrameTimeSmoothingAndTheFpsReadout) {
  // FpsText takes a frame time in seconds and shows its reciprocal as a whole number, so 1/30.4 s
  // reads 30 and 0.5 s reads 2.
  EXPECT_EQ(Zuvo_MediationHandler::FpsText(1.0f / 60), "60 fps");
  EXPECT_EQ(Zuvo_MediationHandler::FpsText(1.0f / 30.4f), "30 fps");
  EXPECT_EQ(Zuvo_MediationHandler::FpsText(0.5f), "2 fps");
  AdWorld w;
  w.world.AddScene("S", HandlerScene(false, 1));
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  // One step of 1/60 s from 0: a tenth of the way.
  EXPECT_NEAR(w.Handler()->SmoothedFrameTime(), 0.1f / 60, 1e-7);
  // Each step closes a tenth of the remaining gap. After 301 steps about 0.9 to the power 301 of
  // it is left, far below the tolerance.
  w.world.Frames(300);
  EXPECT_NEAR(w.Handler()->SmoothedFrameTime(), 1.0f / 60, 1e-6);
  EXPECT_EQ(Zuvo_MediationHandler::FpsText(w.Handler()->SmoothedFrameTime()), "60 fps");
}

TEST(MediationHandler, ScenesWithoutAHandlerOrABannerSwitchAreLeftAlone) {
  AdWorld w;
  w.world.AddScene("Alone", BannerScene(true, 1));
  // This scene has a banner switch but no handler to ask, so the switch must do nothing rather
  // than fail.
  ASSERT_TRUE(w.world.Load("Alone"));
  w.world.Frames(2);
  EXPECT_TRUE(w.ads.calls.empty());
  // A close in a scene with no banner switch requests the next ad and shows no banner.
  w.world.AddScene("S", HandlerScene(false, 1));
  w.world.AddScene("Bare", R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]})");
  ASSERT_TRUE(w.world.Load("S"));
  w.world.Frames(1);
  ASSERT_TRUE(w.ads.Fill(AdKind::Interstitial));
  w.world.Frames(1);
  w.world.engine.scenes.LoadScene("Bare");
  w.world.Frames(1);
  // The handler came from scene S and is still in use after Bare has loaded, so it must not depend
  // on objects of the scene that made it.
  w.Handler()->ShowInterstitial();
  // Cleared after the show, so that the two counts below cover the close alone.
  w.ads.Clear();
  ASSERT_TRUE(w.ads.Close(AdKind::Interstitial));
  w.world.Frames(1);
  EXPECT_EQ(w.ads.Count("load banner"), 0);
  EXPECT_EQ(w.ads.Count("load interstitial"), 1);
}

}  // namespace

namespace {

TEST(BannerActivate, APositionOtherThanTopOrBottomIsRefusedWithTheFieldNamed) {
  AdWorld w;
  w.world.AddScene("Bad", BannerScene(true, 2));
  // The refusal comes at load time, before any component could ask for a banner at a position that
  // does not exist.
  EXPECT_FALSE(w.world.Load("Bad"));
  bool named = false;
  for (const std::string& l : w.world.Log())
    named |= l.find("position must be 0 (top) or 1 (bottom), not 2") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
