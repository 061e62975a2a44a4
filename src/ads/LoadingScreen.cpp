/*
 * Covers the screen with a persistent overlay around a full-screen ad and animates its three dots.
 * Both load methods switch the overlay on, ask for an ad and schedule HideLoader, so it goes away
 * whether or not an ad was ready.
 */
#include "ads/LoadingScreen.h"

#include <cmath>

#include "ads/Zuvo_MediationHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

ENG_REGISTER(LoadingScreen, "LoadingScreen")
ENG_REGISTER(LoaderDots, "LoaderDots")

eng::Ref<LoadingScreen> LoadingScreen::Instance;

void LoadingScreen::Awake() {
  Instance = this;
  eng::Engine::Current().scenes.DontDestroyOnLoad(gameObject);
}

void LoadingScreen::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LoadingScreen::LoadSceneWithAd() {
  if (eng::GameObject* l = Loader) l->SetActive(true);
  if (Zuvo_MediationHandler* h = Zuvo_MediationHandler::Instance) h->ShowInterstitial();
  Invoke("HideLoader", timeout);
}

void LoadingScreen::LoadSceneWithRewardAd() {
  if (eng::GameObject* l = Loader) l->SetActive(true);
  if (Zuvo_MediationHandler* h = Zuvo_MediationHandler::Instance) h->ShowRewardBasedVideo();
  Invoke("HideLoader", timeout);
}

void LoadingScreen::HideLoader() {
  if (eng::GameObject* l = Loader) l->SetActive(false);
}

void LoaderDots::Update() {
  eng::GameObject* dots[3] = {dot1, dot2, dot3};
  // The resting heights are read once; reading them every frame would add each hop to the last.
  if (!placed_) {
    for (int i = 0; i < 3; ++i) baseY_[i] = dots[i] ? dots[i]->LocalPosition().y : 0;
    placed_ = true;
  }
  t_ += static_cast<float>(eng::Engine::Current().unscaledDeltaTime);
  for (int i = 0; i < 3; ++i) {
    if (!dots[i]) continue;
    // Each dot hops in turn, a third of a beat after the one before.
    const float hop = std::max(0.0f, std::sin((t_ * 2.0f - i / 3.0f) * 2 * 3.14159265f));
    eng::Vec3 p = dots[i]->LocalPosition();
    // The hop stays between 0 and 1, so a dot rises at most 0.45 and rests during the sine's
    // negative half.
    p.y = baseY_[i] + 0.45f * hop;
    dots[i]->SetLocalPosition(p);
  }
}
