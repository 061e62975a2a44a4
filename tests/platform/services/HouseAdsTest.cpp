/*
 * Checks the built-in ads end to end by running frames of a test world and reading what the ad
 * objects report. Each test builds a HouseWorld, which sets latency and fill rate, loads a small
 * scene and marks requests as child-directed; an ad is then loaded, and its answer arrives in a
 * later frame. Watch turns the ad's callbacks into lines of text in one list, so order, message
 * and time can be compared at once. Shown ads are looked up as scene objects under "Ads" and are
 * tapped like other buttons. Most timing rests on the engine's game clock, so the frames a test
 * runs decide what has happened by then.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/ui/ActiveSwitch.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/Image.h"
#include "platform/scene/ui/UIRect.h"
#include "platform/services/Ads.h"
#include "platform/services/HouseAdViews.h"
#include "platform/services/HouseAds.h"
#include "platform/services/Settings.h"
#include "support/TestWorld.h"

using namespace eng::ads;
using testing_world::TestWorld;

namespace {

// A scene with one big button that counts its clicks.
constexpr char kScene[] = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Under", "components": [{"type": "UIRect", "size": [1920, 1080]}, {"type": "Image"},
    {"type": "Button", "onClick": [{"target": "@mark", "component": "ActiveSwitch", "method": "Hide"}]}]},
  {"name": "Mark", "id": "mark", "components": [{"type": "ActiveSwitch"}]}
]})";

// The world under test plus the log of ad events. The callbacks registered by Watch capture this
// object's address, so it must stay where it is while an ad it watches can still answer.
struct HouseWorld {
  TestWorld world;
  std::vector<std::string> events;
  explicit HouseWorld(double latency = 1.0, double fill = 1.0, bool childSafe = true) {
    world.engine.settings.ads.latency = latency;
    world.engine.settings.ads.fillRate = fill;
    world.AddScene("S", kScene);
    EXPECT_TRUE(world.Load("S"));
    RequestConfiguration c;
    // Both tags follow the one flag, because a request with either of them missing is refused.
    c.tagForChildDirectedTreatment = c.tagForUnderAgeOfConsent = childSafe;
    MobileAds::SetRequestConfiguration(c);
    MobileAds::Initialize(nullptr);
  }
  // Mark owns the listeners, so loading the scene again, which replaces Mark, also ends them.
  eng::GameObject* Owner() { return world.Get("Mark"); }
  template <class Ad>
  void Watch(Ad& ad, const std::string& name) {
    // The load line alone carries the time, since it is the one whose frame the tests compare
    // exactly.
    ad.OnAdLoaded.Add(Owner(), [this, name] { events.push_back(name + " loaded at " + Now()); });
    ad.OnAdFailedToLoad.Add(
        Owner(), [this, name](const AdFailedToLoadEventArgs& a) { events.push_back(name + " failed: " + a.message); });
    ad.OnAdOpening.Add(Owner(), [this, name] { events.push_back(name + " opening"); });
    ad.OnAdClosed.Add(Owner(), [this, name] { events.push_back(name + " closed"); });
  }
  std::string Now() const {
    // Three decimals are enough to tell frames apart: one frame at 60 per second is 0.01667 and
    // prints as 0.017.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.3f", world.engine.time);
    return buf;
  }
};

TEST(HouseAds, TheInitialisationCallbackRunsNextFrameOnlyWhileItsOwnerLives) {
  HouseWorld h;
  auto* owner = h.Owner()->GetComponent<eng::ActiveSwitch>();
  ASSERT_NE(owner, nullptr);
  int kept = 0, dropped = 0;
  // Adds 1 when the status says child-safe and 100 when it does not, so a total of 1 proves a
  // single call with the right status.
  MobileAds::Initialize(owner, [&](const InitializationStatus& s) { kept += s.childSafe ? 1 : 100; });
  EXPECT_EQ(kept, 0) << "never inside the call";
  h.world.Frames(1);
  EXPECT_EQ(kept, 1);
  // An owner gone before the answer (its scene replaced) never hears back, nor does none.
  MobileAds::Initialize(owner, [&](const InitializationStatus&) { ++dropped; });
  MobileAds::Initialize(nullptr, [&](const InitializationStatus&) { ++dropped; });
  ASSERT_TRUE(h.world.Load("S"));
  // Several frames leave room for a late answer; the unchanged count of 1 also shows that the
  // first callback is not run again.
  h.world.Frames(3);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(kept, 1);
}

TEST(HouseAds, ALoadIsAnsweredAfterItsLatencyInGameTimeNeverInsideTheCall) {
  HouseWorld h(0.5);
  // The first frame runs at time 0, so the request below is made at 0 and the expected answer time
  // is the latency itself.
  h.world.Frames(1);
  auto ad = std::make_shared<InterstitialAd>("unit");
  h.Watch(*ad, "i");
  ad->LoadAd({});
  EXPECT_TRUE(ad->IsLoading());
  EXPECT_TRUE(h.events.empty());
  // Runs to twice the latency, so a second answer to the same request would show up in the count.
  h.world.RunUntil(1.0);
  ASSERT_EQ(h.events.size(), 1u);
  EXPECT_EQ(h.events[0], "i loaded at 0.500") << "requested at 0, answered in the first frame at 0.5";
  EXPECT_TRUE(ad->IsLoaded());
  // With no latency the answer still waits for the next frame.
  h.world.engine.settings.ads.latency = 0;
  h.events.clear();
  ad->LoadAd({});
  EXPECT_FALSE(ad->IsLoaded()) << "a new load drops the loaded flag";
  EXPECT_TRUE(h.events.empty());
  h.world.Frames(1);
  ASSERT_EQ(h.events.size(), 1u);
}

TEST(HouseAds, RequestsNotMarkedForChildrenAreRefused) {
  // Every combination except both tags set: one tag alone is not enough.
  for (auto [child, underAge] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
    HouseWorld h(0.1);
    RequestConfiguration c;
    c.tagForChildDirectedTreatment = child;
    c.tagForUnderAgeOfConsent = underAge;
    // Must come after HouseWorld is built, since its constructor sets a configuration of its own
    // with both tags on.
    MobileAds::SetRequestConfiguration(c);
    auto ad = std::make_shared<BannerView>("unit", AdSize::SmartBanner, AdPosition::Bottom);
    h.Watch(*ad, "b");
    ad->LoadAd({});
    EXPECT_TRUE(h.world.Logged(HouseAds::kRefusedLog));
    // The refusal is logged inside the call, but the failure event still waits out the 0.1 s
    // latency like any other answer.
    h.world.Step(0.2);
    ASSERT_EQ(h.events.size(), 1u);
    EXPECT_EQ(h.events[0], std::string("b failed: ") + HouseAds::kRefused);
    EXPECT_FALSE(h.world.Find("Ads/Banner"));
  }
}

TEST(HouseAds, TheFillRateDrawsFromTheSharedRandomSoRunsRepeat) {
  // Returns one letter per request, F for filled and - for not. The seed is set before the world
  // is built, so every draw in the run follows from it.
  auto run = [](uint64_t seed) {
    eng::Random::Seed(seed);
    HouseWorld h(0, 0.5);
    std::string outcome;
    for (int i = 0; i < 24; ++i) {
      auto ad = std::make_shared<InterstitialAd>("unit");
      ad->LoadAd({});
      // With zero latency one frame settles each request, so the requests draw one after another
      // in a fixed order.
      h.world.Frames(1);
      outcome += ad->IsLoaded() ? 'F' : '-';
    }
    return outcome;
  };
  const std::string a = run(7);
  EXPECT_EQ(a, run(7));
  // At a fill rate of one half, 24 requests must show both outcomes; otherwise equal runs would
  // prove nothing.
  EXPECT_NE(a.find('F'), std::string::npos);
  EXPECT_NE(a.find('-'), std::string::npos);

  struct Case {
    double fill;
    bool down;
    const char* event;
  };
  // A network that is down fails the request even at full fill rate; the last row is the same
  // request with the network up.
  for (const Case& c : {Case{0, false, "i failed: No fill"}, Case{1, true, "i failed: Network error"},
                        Case{1, false, "i loaded at 0.017"}}) {
    HouseWorld h(0, c.fill);
    h.world.engine.settings.ads.networkDown = c.down;
    auto ad = std::make_shared<InterstitialAd>("unit");
    h.Watch(*ad, "i");
    // Uses up the frame at time 0, so the answer falls in the second frame, at 1/60 s, which reads
    // 0.017.
    h.world.Frames(1);
    ad->LoadAd({});
    h.world.Frames(1);
    ASSERT_EQ(h.events.size(), 1u);
    EXPECT_EQ(h.events[0], c.event);
  }
}

TEST(HouseAds, TheBannerIsAFullWidthStripAtItsEdge) {
  for (AdPosition at : {AdPosition::Top, AdPosition::Bottom}) {
    HouseWorld h(0);
    auto ad = std::make_shared<BannerView>("unit", AdSize::SmartBanner, at);
    ad->LoadAd({});
    h.world.Frames(1);
    eng::GameObject* strip = h.world.Get("Ads/Banner");
    ASSERT_TRUE(strip);
    const eng::Vec2 size = strip->GetComponent<eng::UIRect>()->size;
    EXPECT_FLOAT_EQ(size.x, 1920);
    EXPECT_FLOAT_EQ(size.y, kBannerHeight);
    // The screen is 1080 design pixels high, at 100 to a unit: 10.8 units, with edges at 5.4 and
    // -5.4. The strip's centre lies 0.45 inside its edge, so at 4.95 or -4.95.
    const float edge = at == AdPosition::Top ? 5.4f - 0.45f : -5.4f + 0.45f;
    EXPECT_NEAR(strip->Position().y, edge, 1e-5);
    ad->Hide();
    EXPECT_FALSE(strip->ActiveSelf());
    ad->Show();
    EXPECT_TRUE(strip->ActiveSelf());
    ad->Destroy();
    h.world.Frames(1);
    EXPECT_FALSE(h.world.Find("Ads/Banner"));
  }
}

TEST(HouseAds, AnInterstitialCoversTheScreenUntilItsBigCloseButtonIsTapped) {
  HouseWorld h(0);
  auto ad = std::make_shared<InterstitialAd>("unit");
  h.Watch(*ad, "i");
  ad->LoadAd({});
  h.world.Frames(1);
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
  h.world.Frames(1);
  EXPECT_EQ(h.events.back(), "i opening");
  eng::GameObject* close = h.world.Get("Ads/Interstitial/Close");
  ASSERT_TRUE(close);
  const auto* img = close->GetComponent<eng::Image>();
  // Local height times world scale gives units, and 100 design pixels make a unit, so the button
  // must be at least 1.4 units high.
  EXPECT_GE(img->LocalSize().y * close->LossyScale().y * 100, 140) << "at least 140 design pixels";
  // Taps on the game under it are swallowed.
  h.world.Tap("Under");
  // Under hides Mark when clicked, so Mark still being active means that the tap did not reach it.
  EXPECT_TRUE(h.world.Get("Mark")->ActiveSelf());
  h.world.Tap(close);
  h.world.Frames(1);
  EXPECT_EQ(h.events.back(), "i closed");
  EXPECT_FALSE(h.world.Find("Ads/Interstitial"));
  // The same tap now works, which shows that the ad was what stopped it earlier and not a dead
  // button.
  h.world.Tap("Under");
  EXPECT_FALSE(h.world.Get("Mark")->ActiveSelf()) << "the game hears taps again";
}

TEST(HouseAds, TheRewardedVideoFillsItsRingGrantsTheRewardAtTheEndAndClosesItself) {
  HouseWorld h(0);
  auto video = std::make_shared<RewardBasedVideoAd>();
  h.Watch(*video, "v");
  std::vector<double> rewards;
  video->OnAdRewarded.Add(h.Owner(), [&](const Reward& r) {
    rewards.push_back(h.world.engine.time);
    EXPECT_EQ(r.type, "Reward");
  });
  video->LoadAd({}, "unit");
  h.world.Frames(1);
  video->Show();
  // Taken right after Show, as the zero point for the ring, the reward and the closing.
  const double shownAt = h.world.engine.time;
  h.world.Step(kVideoSeconds / 2);
  auto* ring = h.world.Get("Ads/RewardedVideo/Progress/Ring")->GetComponent<eng::Image>();
  // Half the video has played, so the ring is half full; the margin allows for whole frames.
  EXPECT_NEAR(ring->fillAmount, 0.5, 0.02);
  EXPECT_TRUE(rewards.empty());
  h.world.RunUntil(shownAt + kVideoSeconds + 0.1);
  ASSERT_EQ(rewards.size(), 1u);
  // Frames are 1/60 s long, so the reward may be up to two frames, about 0.033 s, off the exact
  // end.
  EXPECT_NEAR(rewards[0] - shownAt, kVideoSeconds, 2.0 / 60);
  // The reward comes before the closing: the ad stays up for kVideoLinger more and then goes
  // without a tap.
  EXPECT_NE(h.events.back(), "v closed");
  h.world.RunUntil(shownAt + kVideoSeconds + kVideoLinger + 0.1);
  EXPECT_EQ(h.events.back(), "v closed");
  EXPECT_FALSE(h.world.Find("Ads/RewardedVideo"));

  // Closed early: no reward.
  rewards.clear();
  // The same object is loaded again after its first showing.
  video->LoadAd({}, "unit");
  h.world.Frames(1);
  video->Show();
  h.world.Step(1);
  h.world.Tap("Ads/RewardedVideo/Close");
  // Waits a whole video length after the early close, so a reward still pending would have been
  // granted by now.
  h.world.Step(kVideoSeconds);
  EXPECT_TRUE(rewards.empty());
  EXPECT_EQ(h.events.back(), "v closed");
}

TEST(HouseAds, AnswersForADestroyedOrDroppedAdAreNotHeard) {
  HouseWorld h(0.2);
  auto kept = std::make_shared<InterstitialAd>("unit");
  h.Watch(*kept, "kept");
  kept->LoadAd({});
  // Destroyed while its answer is pending, though the test still holds the pointer.
  kept->Destroy();
  {
    // The other way to lose an ad: the test's only pointer goes at the end of this block, with the
    // answer still pending.
    auto dropped = std::make_shared<InterstitialAd>("unit");
    h.Watch(*dropped, "dropped");
    dropped->LoadAd({});
  }
  h.world.Step(0.5);
  EXPECT_TRUE(h.events.empty());
  EXPECT_FALSE(kept->IsLoaded());
}

}  // namespace
