#pragma once
// The game's one wrapper around the ad SDK, alive for the whole run: it configures the SDK
// for children, owns the banner, the interstitial and the rewarded video, requests and
// shows them, logs every ad event, re-requests after closes (and after the first two failed
// interstitial loads of the run), and brings the scene's banner back after a full-screen ad.
// With ShowTestSuite on it draws the developer test panel. Its creation also writes the
// first-run volumes.
#include <memory>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/services/Ads.h"

class Zuvo_MediationHandler : public eng::Component {
  ENG_COMPONENT(Zuvo_MediationHandler)
 public:
  static eng::Ref<Zuvo_MediationHandler> Instance;

  bool ShowTestSuite = true;
  std::shared_ptr<eng::ads::BannerView> bannerView;
  std::shared_ptr<eng::ads::InterstitialAd> interstitial;
  std::shared_ptr<eng::ads::RewardBasedVideoAd> rewardBasedVideo;
  // Ad ids; left empty in the scene, they come from the settings file.
  std::string Android_App_id;
  std::string Android_Banner_id;
  std::string Android_Interstitial_id;
  std::string Android_RewardVideo_id;

  /// Sets the text at the foot of the test panel.
  static void OutputMessage(const std::string& text) { outputMessage = text; }
  static const std::string& OutputMessageText() { return outputMessage; }

  /// Replaces the banner: at the bottom for exactly "BOTTOM", at the top for anything else.
  void RequestBanner(std::string position);
  void DestroyBanner();
  /// Replaces the interstitial and starts loading it.
  void RequestInterstitial();
  /// Loads the one rewarded-video object again with a new empty request.
  void RequestRewardBasedVideo();
  /// Shows the loaded interstitial (removing the banner first), or logs that it is not ready.
  void ShowInterstitial();
  /// Shows the loaded rewarded video (removing the banner first), or logs that it is not ready.
  void ShowRewardBasedVideo();

  // ---- event handlers: each logs one line ----
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const eng::ads::AdFailedToLoadEventArgs& args);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const eng::ads::AdFailedToLoadEventArgs& args);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const eng::ads::AdFailedToLoadEventArgs& args);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoRewarded(const eng::ads::Reward& args);
  void HandleRewardBasedVideoLeftApplication();

  /// The smoothed frame time, seconds.
  float SmoothedFrameTime() const { return deltaTime; }
  int FailedInterstitialLoads() const { return InterstitialFailedToLoadChecker; }
  /// The readout text for a smoothed frame time `dt` ("60 fps" at 1/60 s).
  static std::string FpsText(float dt);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<Zuvo_MediationHandler>& t);

 private:
  static eng::ads::AdRequest CreateAdRequest() { return {}; }
  void HandleInitCompleteAction(const eng::ads::InitializationStatus&) {}
  /// A BannerActivate of the current scene sets its banner up again.
  static void SceneBannerAgain();

  float deltaTime = 0.0f;
  static inline std::string outputMessage;
  std::string Android_NativeAd_id;
  int InterstitialFailedToLoadChecker = 0;
};
