/*
 * Holds the run's banner, interstitial and rewarded video and handles their events. Awake
 * publishes Instance and fills in ad ids; Start configures the ad library and makes the first
 * requests, and after that each closed full-screen ad leads to a new request. Banner and
 * interstitial objects are replaced on every request, while the rewarded video is one object from
 * Start that is loaded repeatedly. Showing a full-screen ad destroys the banner, and the close
 * event lets the current scene's BannerActivate restore it. OnGUI puts the same calls on test
 * buttons.
 */
#include "ads/Zuvo_MediationHandler.h"

#include <charconv>
#include <cmath>

#include "ads/BannerActivate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Gui.h"
#include "platform/services/Prefs.h"
#include "platform/services/Settings.h"

ENG_REGISTER(Zuvo_MediationHandler, "Zuvo_MediationHandler")

using namespace eng::ads;

eng::Ref<Zuvo_MediationHandler> Zuvo_MediationHandler::Instance;

void Zuvo_MediationHandler::Reflect(eng::TypeBuilder<Zuvo_MediationHandler>& t) {
  t.Field("ShowTestSuite", &Zuvo_MediationHandler::ShowTestSuite);
  t.Field("Android_App_id", &Zuvo_MediationHandler::Android_App_id);
  t.Field("Android_Banner_id", &Zuvo_MediationHandler::Android_Banner_id);
  t.Field("Android_Interstitial_id", &Zuvo_MediationHandler::Android_Interstitial_id);
  t.Field("Android_RewardVideo_id", &Zuvo_MediationHandler::Android_RewardVideo_id);
  t.Field("Android_NativeAd_id", &Zuvo_MediationHandler::Android_NativeAd_id);
  t.Method("RequestBanner", &Zuvo_MediationHandler::RequestBanner);
  t.Method("DestroyBanner", &Zuvo_MediationHandler::DestroyBanner);
  t.Method("RequestInterstitial", &Zuvo_MediationHandler::RequestInterstitial);
  t.Method("RequestRewardBasedVideo", &Zuvo_MediationHandler::RequestRewardBasedVideo);
  t.Method("ShowInterstitial", &Zuvo_MediationHandler::ShowInterstitial);
  t.Method("ShowRewardBasedVideo", &Zuvo_MediationHandler::ShowRewardBasedVideo);
}

void Zuvo_MediationHandler::Awake() {
  // First run: both volumes start on, so the popup's switches agree with the music playing.
  eng::Prefs& prefs = eng::Engine::Current().prefs;
  // SetVolume doubles as the first-run mark. A stored 0 reads the same as a missing key, so it
  // also puts both volumes back to 1.
  if (prefs.GetInt("SetVolume", 0) == 0) {
    prefs.SetInt("SetVolume", 1);
    prefs.SetFloat("BGMVolume", 1.0f);
    prefs.SetFloat("SoundVolume", 1.0f);
  }
  Instance = this;
  eng::Engine::Current().scenes.DontDestroyOnLoad(gameObject);
  // Ids the scene leaves empty are the build's settings.
  const eng::Settings& s = eng::Engine::Current().settings;
  // The ids must be in place before Start, whose requests use them. An id authored in the scene
  // wins over the settings.
  if (Android_App_id.empty()) Android_App_id = s.adAppId;
  if (Android_Banner_id.empty()) Android_Banner_id = s.bannerId;
  if (Android_Interstitial_id.empty()) Android_Interstitial_id = s.interstitialId;
  if (Android_RewardVideo_id.empty()) Android_RewardVideo_id = s.rewardedVideoId;
}

void Zuvo_MediationHandler::OnDestroy() {
  // Only the published handler clears Instance, so destroying a replaced one leaves its successor
  // reachable.
  if (Instance == this) Instance = nullptr;
}

void Zuvo_MediationHandler::Start() {
  RequestConfiguration config;
  // Both tags are set before Initialize and the first requests, so that no ad is asked for without
  // them.
  config.tagForChildDirectedTreatment = true;
  config.tagForUnderAgeOfConsent = true;
  MobileAds::SetRequestConfiguration(config);
  MobileAds::Initialize(this, [this](const InitializationStatus& status) { HandleInitCompleteAction(status); });

  // The handlers are added once, here, because later requests reuse this object; adding them on
  // every request would run each one several times per event.
  rewardBasedVideo = std::make_shared<RewardBasedVideoAd>();
  rewardBasedVideo->OnAdLoaded.Add(this, [this] { HandleRewardBasedVideoLoaded(); });
  rewardBasedVideo->OnAdFailedToLoad.Add(
      this, [this](const AdFailedToLoadEventArgs& a) { HandleRewardBasedVideoFailedToLoad(a); });
  rewardBasedVideo->OnAdOpening.Add(this, [this] { HandleRewardBasedVideoOpened(); });
  rewardBasedVideo->OnAdRewarded.Add(this, [this](const Reward& r) { HandleRewardBasedVideoRewarded(r); });
  rewardBasedVideo->OnAdClosed.Add(this, [this] { HandleRewardBasedVideoClosed(); });

  // Straight after the initialisation call, without waiting for it.
  RequestRewardBasedVideo();
  RequestInterstitial();
}

void Zuvo_MediationHandler::Update() {
  // A running average that moves a tenth of the way to the latest frame time. From 0, steady
  // frames of 0.02 s give 0.002, then 0.0038, so the fps text starts at 500 and settles at 50.
  deltaTime += (static_cast<float>(eng::Engine::Current().deltaTime) - deltaTime) * 0.1f;
}

// ---- requests ----

void Zuvo_MediationHandler::RequestBanner(std::string position) {
  // The old view is destroyed before the pointer moves on, since afterwards this class could no
  // longer reach it.
  if (bannerView) bannerView->Destroy();
  // Case matters: only "BOTTOM" is the bottom edge.
  const AdPosition at = position == "BOTTOM" ? AdPosition::Bottom : AdPosition::Top;
  bannerView = std::make_shared<BannerView>(Android_Banner_id, AdSize::SmartBanner, at);
  // Handlers go on before LoadAd, so a result delivered during that call is not missed.
  bannerView->OnAdLoaded.Add(this, [this] { HandleAdLoaded(); });
  bannerView->OnAdFailedToLoad.Add(this, [this](const AdFailedToLoadEventArgs& a) { HandleAdFailedToLoad(a); });
  bannerView->OnAdOpening.Add(this, [this] { HandleAdOpened(); });
  bannerView->OnAdClosed.Add(this, [this] { HandleAdClosed(); });
  bannerView->LoadAd(CreateAdRequest());
}

void Zuvo_MediationHandler::DestroyBanner() {
  // The pointer stays set after Destroy, so a non-null bannerView does not mean that a banner is
  // showing.
  if (bannerView) bannerView->Destroy();
}

void Zuvo_MediationHandler::RequestInterstitial() {
  // An interstitial that was loaded but never shown is given up here, and the new object needs its
  // own set of handlers.
  if (interstitial) interstitial->Destroy();
  interstitial = std::make_shared<InterstitialAd>(Android_Interstitial_id);
  interstitial->OnAdLoaded.Add(this, [this] { HandleInterstitialLoaded(); });
  interstitial->OnAdFailedToLoad.Add(this,
                                     [this](const AdFailedToLoadEventArgs& a) { HandleInterstitialFailedToLoad(a); });
  interstitial->OnAdOpening.Add(this, [this] { HandleInterstitialOpened(); });
  interstitial->OnAdClosed.Add(this, [this] { HandleInterstitialClosed(); });
  interstitial->LoadAd(CreateAdRequest());
}

void Zuvo_MediationHandler::RequestRewardBasedVideo() {
  // Before Start has created the video object, a request does nothing.
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(CreateAdRequest(), Android_RewardVideo_id);
}

void Zuvo_MediationHandler::ShowInterstitial() {
  // The early return comes before the banner is touched, so a scene keeps its banner when no ad is
  // ready.
  if (!interstitial || !interstitial->IsLoaded()) {
    eng::Log::Write("Interstitial is not ready yet");
    return;
  }
  if (bannerView) bannerView->Destroy();
  interstitial->Show();
}

void Zuvo_MediationHandler::ShowRewardBasedVideo() {
  // Only logs and returns when nothing is loaded; requesting a video in that case is left to the
  // caller, as VideoAdHandler does.
  if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) {
    eng::Log::Write("Reward based video ad is not ready yet");
    return;
  }
  if (bannerView) bannerView->Destroy();
  rewardBasedVideo->Show();
}

void Zuvo_MediationHandler::SceneBannerAgain() {
  // The scene the player is in decides again; a scene without a banner switch keeps none.
  if (auto* b = eng::Engine::Current().scenes.FindObjectOfType<BannerActivate>()) b->BannerAds();
}

// ---- banner events ----

void Zuvo_MediationHandler::HandleAdLoaded() { eng::Log::Write("HandleAdLoaded event received"); }

void Zuvo_MediationHandler::HandleAdFailedToLoad(const AdFailedToLoadEventArgs& args) {
  eng::Log::Write("HandleFailedToReceiveAd event received with message: " + args.message);
}

void Zuvo_MediationHandler::HandleAdOpened() { eng::Log::Write("HandleAdOpened event received"); }

void Zuvo_MediationHandler::HandleAdClosed() { eng::Log::Write("HandleAdClosed event received"); }

void Zuvo_MediationHandler::HandleAdLeftApplication() { eng::Log::Write("HandleAdLeftApplication event received"); }

// ---- interstitial events ----

void Zuvo_MediationHandler::HandleInterstitialLoaded() { eng::Log::Write("HandleInterstitialLoaded event received"); }

void Zuvo_MediationHandler::HandleInterstitialFailedToLoad(const AdFailedToLoadEventArgs& args) {
  eng::Log::Write("HandleInterstitialFailedToLoad event received with message: " + args.message);
  // Two immediate retries per run in all; the count is never reset.
  ++InterstitialFailedToLoadChecker;
  // The count goes up before the test, so failures 1 and 2 ask again and failure 3 does not.
  // Closing an interstitial still requests a new one whatever the count.
  if (InterstitialFailedToLoadChecker <= 2) RequestInterstitial();
}

void Zuvo_MediationHandler::HandleInterstitialOpened() { eng::Log::Write("HandleInterstitialOpened event received"); }

void Zuvo_MediationHandler::HandleInterstitialClosed() {
  eng::Log::Write("HandleInterstitialClosed event received");
  SceneBannerAgain();
  // Loading starts at the close, to give the next ShowInterstitial a chance of finding an ad
  // ready.
  RequestInterstitial();
}

void Zuvo_MediationHandler::HandleInterstitialLeftApplication() {
  eng::Log::Write("HandleInterstitialLeftApplication event received");
}

// ---- rewarded video events ----

void Zuvo_MediationHandler::HandleRewardBasedVideoLoaded() {
  eng::Log::Write("HandleRewardBasedVideoLoaded event received");
}

void Zuvo_MediationHandler::HandleRewardBasedVideoFailedToLoad(const AdFailedToLoadEventArgs& args) {
  eng::Log::Write("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}

void Zuvo_MediationHandler::HandleRewardBasedVideoOpened() {
  eng::Log::Write("HandleRewardBasedVideoOpened event received");
}

void Zuvo_MediationHandler::HandleRewardBasedVideoStarted() {
  eng::Log::Write("HandleRewardBasedVideoStarted event received");
}

void Zuvo_MediationHandler::HandleRewardBasedVideoClosed() {
  eng::Log::Write("HandleRewardBasedVideoClosed event received");
  // This also covers videos shown without VideoAdHandler, such as those from LoadingScreen or the
  // test panel.
  RequestRewardBasedVideo();
  SceneBannerAgain();
}

// Nothing is granted here; game code gets its reward through VideoAdHandler's own subscription to
// the same event.
void Zuvo_MediationHandler::HandleRewardBasedVideoRewarded(const Reward& args) {
  // The amount as the shortest text that reads back the same number ("1", "2.5").
  char buf[32];
  // to_chars writes no terminating null, so the text is built from the range that ends at res.ptr.
  const auto res = std::to_chars(buf, buf + sizeof buf, args.amount);
  eng::Log::Write("HandleRewardBasedVideoRewarded event received for " + std::string(buf, res.ptr) + " " + args.type);
}

void Zuvo_MediationHandler::HandleRewardBasedVideoLeftApplication() {
  eng::Log::Write("HandleRewardBasedVideoLeftApplication event received");
}

// ---- the developer test panel ----

std::string Zuvo_MediationHandler::FpsText(float dt) {
  // A dt of 0 gives infinity, which the next line catches before the conversion to an integer;
  // 0.02 gives "50 fps".
  const double fps = 1.0 / dt;
  if (!std::isfinite(fps)) return "\u221E fps";
  return std::to_string(static_cast<long long>(std::round(fps))) + " fps";
}

void Zuvo_MediationHandler::OnGUI() {
  if (!ShowTestSuite) return;
  const eng::Engine& e = eng::Engine::Current();
  const double W = e.screenWidth, H = e.screenHeight;
  eng::GuiStyle style;
  style.alignment = eng::GuiAnchor::LowerRight;
  style.fontSize = static_cast<int>(H * 0.06);
  style.textColor = {0, 0, 0.5f, 1};
  eng::Gui::Label({0, 0, static_cast<float>(W), static_cast<float>(H)}, FpsText(deltaTime), style);

  eng::Gui::ButtonStyle().fontSize = static_cast<int>(W * 0.035);
  const float bw = static_cast<float>(0.35 * W), bh = static_cast<float>(0.15 * H);
  // Turns screen fractions into a button rectangle: on a 1000 by 2000 screen, at(0.1, 0.225) gives
  // x 100, y 450, width 350 and height 300. Rows are 0.175 apart and buttons 0.15 high, which
  // leaves a gap of 0.025.
  auto at = [&](double x, double y) {
    return eng::GuiRect{static_cast<float>(x * W), static_cast<float>(y * H), bw, bh};
  };
  if (eng::Gui::Button(at(0.1, 0.05), "Request\nBanner")) RequestBanner("BOTTOM");
  if (eng::Gui::Button(at(0.1, 0.225), "Destroy\nBanner")) DestroyBanner();
  if (eng::Gui::Button(at(0.1, 0.4), "Request\nInterstitial")) RequestInterstitial();
  if (eng::Gui::Button(at(0.1, 0.575), "Show\nInterstitial")) ShowInterstitial();
  if (eng::Gui::Button(at(0.1, 0.75), "Destroy\nInterstitial"))
    if (interstitial) interstitial->Destroy();
  if (eng::Gui::Button(at(0.55, 0.4), "Request\nRewarded Video")) RequestRewardBasedVideo();
  if (eng::Gui::Button(at(0.55, 0.575), "Show\nRewarded Video")) ShowRewardBasedVideo();
  // Sits below all the buttons, the lowest of which ends at 0.9 of the height.
  eng::Gui::Label({static_cast<float>(0.55 * W), static_cast<float>(0.925 * H), static_cast<float>(0.35 * W),
                   static_cast<float>(0.05 * H)},
                  outputMessage);
}
