#include "platform/services/HouseAds.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/services/HouseAdViews.h"
#include "platform/services/Settings.h"

namespace eng::ads {

namespace {

// The creative shown for an ad, found by the ad it stands for.
GameObject* ViewOf(const AdObject& ad) {
  GameObject* root = AdLayer::Root();
  for (int i = 0; i < root->ChildCount(); ++i) {
    GameObject* v = root->Child(i);
    if (v->IsDestroyed()) continue;
    if (auto* p = v->GetComponent<HouseAdPlayer>(); p && p->ad.lock().get() == &ad) return v;
    if (ad.Kind() == AdKind::Banner && v->Name() == "Banner") return v;
  }
  return nullptr;
}

}  // namespace

void HouseAds::Load(AdObject& ad, const AdRequest&) {
  Engine& engine = Engine::Current();
  const AdNetworkSettings& net = engine.settings.ads;
  const RequestConfiguration& config = engine.Ads().Configuration();
  // One answer per ad object: a new load replaces the one still on its way.
  std::erase_if(answers_, [&](const Answer& a) { return a.ad.lock().get() == &ad; });
  Answer answer{engine.time + net.latency, ad.shared_from_this(), false, ""};
  if (!config.tagForChildDirectedTreatment || !config.tagForUnderAgeOfConsent) {
    Log::Write(kRefusedLog);
    answer.message = kRefused;
  } else if (net.networkDown) {
    answer.message = kNetworkDown;
  } else {
    // Only a rate strictly between 0 and 1 draws, so a sure answer leaves the shared random
    // sequence to the game.
    answer.fill = net.fillRate >= 1 || (net.fillRate > 0 && Random::Value() < net.fillRate);
    if (!answer.fill) answer.message = kNoFill;
  }
  answers_.push_back(std::move(answer));
}

void HouseAds::Advance(double time) {
  // In request order; answers are posted here and go out right after, in this same frame.
  std::vector<Answer> due;
  for (auto it = answers_.begin(); it != answers_.end();)
    if (it->due <= time + 1e-6) {
      due.push_back(std::move(*it));
      it = answers_.erase(it);
    } else {
      ++it;
    }
  for (Answer& a : due) {
    auto ad = a.ad.lock();
    if (!ad || ad->IsDestroyed()) continue;
    if (!a.fill) {
      ad->AnswerFailedToLoad(a.message);
      continue;
    }
    if (ad->Kind() == AdKind::Banner) {
      auto& banner = static_cast<BannerView&>(*ad);
      if (GameObject* old = ViewOf(banner)) Engine::Current().scenes.Destroy(old);
      GameObject* view = BuildBanner(banner);
      view->SetActive(!banner.Hidden());
      Engine::Current().Ads().CreativeShown(AdKind::Banner);
    }
    ad->AnswerLoaded();
  }
}

void HouseAds::Show(AdObject& ad) {
  if (ad.Kind() == AdKind::Banner) return;  // banners show once loaded
  Engine& engine = Engine::Current();
  if (ad.Kind() == AdKind::Interstitial) {
    AdFrequencyCap& cap = engine.Ads().Cap();
    if (!cap.MayShowInterstitial(engine.time, engine.settings.ads)) {
      Log::Write(kCapped);
      ad.AnswerHeldBack();  // it stays loaded for the next chance
      return;
    }
    cap.InterstitialShown(engine.time);
  }
  BuildFullScreen(ad);
  engine.Ads().CreativeShown(ad.Kind());
  ad.AnswerOpening();
  if (ad.Kind() == AdKind::RewardedVideo) static_cast<RewardBasedVideoAd&>(ad).AnswerStarted();
}

void HouseAds::SetHidden(BannerView& banner, bool hidden) {
  if (GameObject* v = ViewOf(banner)) v->SetActive(!hidden);
}

void HouseAds::Destroy(AdObject& ad) {
  std::erase_if(answers_, [&](const Answer& a) { return a.ad.lock().get() == &ad; });
  // Its creative goes with it (a full-screen one without a closed event: the object that
  // would hear it is gone).
  if (GameObject* v = ViewOf(ad)) Engine::Current().scenes.Destroy(v);
}

void HouseAds::Shutdown() { answers_.clear(); }

}  // namespace eng::ads
