#pragma once
// The loading overlay of the ad-gated scene loads, alive for the whole run: a load shows it,
// asks the mediation handler for a full-screen ad, and hides it again after `timeout`
// seconds (0.5), which is 0.2 s after the scene switched under it.
#include "platform/core/Reflection.h"

class LoadingScreen : public eng::Component {
  ENG_COMPONENT(LoadingScreen)
 public:
  static eng::Ref<LoadingScreen> Instance;
  /// The overlay that covers the screen; authored hidden.
  eng::WeakRef Loader;

  /// Shows the overlay, shows an interstitial if one is loaded, and hides the overlay later.
  void LoadSceneWithAd();
  /// The same with a rewarded video (shown as an ad only: it grants nothing here).
  void LoadSceneWithRewardAd();

  float Timeout() const { return timeout; }

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<LoadingScreen>& t) {
    t.Field("Loader", &LoadingScreen::Loader);
    t.Method("LoadSceneWithAd", &LoadingScreen::LoadSceneWithAd);
    t.Method("LoadSceneWithRewardAd", &LoadingScreen::LoadSceneWithRewardAd);
    t.Method("HideLoader", &LoadingScreen::HideLoader);
    t.Validate([](const LoadingScreen& l, eng::LoadContext& ctx) {
      if (!l.Loader) ctx.Error("Loader (the overlay that covers the screen) is not set");
    });
  }

 private:
  void HideLoader();
  float timeout = 0.5f;
};

/// The overlay's moving loader: three dots that hop in turn while it is shown.
class LoaderDots : public eng::Component {
  ENG_COMPONENT(LoaderDots)
 public:
  eng::WeakRef dot1, dot2, dot3;
  void Update() override;
  static void Reflect(eng::TypeBuilder<LoaderDots>& t) {
    t.Field("dot1", &LoaderDots::dot1).Field("dot2", &LoaderDots::dot2).Field("dot3", &LoaderDots::dot3);
  }

 private:
  float t_ = 0;
  float baseY_[3] = {0, 0, 0};
  bool placed_ = false;
};
