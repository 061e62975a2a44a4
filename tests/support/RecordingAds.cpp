/*
 * Stands in for an ad network by writing each call down as text and holding loads unanswered until
 * a test decides them. Load puts an ad in the waiting list, Fill or Fail takes out the oldest of a
 * kind and answers it, and Show adds to the shown list, where Close and Reward look. The lists
 * hold weak pointers, so recording an ad does not keep it alive, and lookups skip those that have
 * gone.
 */
#include "support/RecordingAds.h"

#include <algorithm>

namespace testing_world {

using namespace eng::ads;

void RecordingAds::Initialize(const RequestConfiguration& config) {
  calls.push_back(std::string("initialize") + (config.tagForChildDirectedTreatment ? " child-directed" : "") +
                  (config.tagForUnderAgeOfConsent ? " under-age" : ""));
}

void RecordingAds::Load(AdObject& ad, const AdRequest&) {
  std::string call = std::string("load ") + KindName(ad.Kind()) + " " + ad.AdUnitId();
  if (ad.Kind() == AdKind::Banner)
    call += static_cast<BannerView&>(ad).Position() == AdPosition::Bottom ? " bottom" : " top";
  calls.push_back(call);
  auto self = ad.shared_from_this();
  // An ad loaded again gives up its old place and joins the back, so it waits only once: loading
  // A, B, then A leaves B, A. The list of all loads keeps both entries for A, which is why Banners
  // drops repeats.
  std::erase_if(waiting_, [&](const std::weak_ptr<AdObject>& w) { return w.lock() == self; });
  waiting_.push_back(self);
  all_.push_back(self);
}

void RecordingAds::Show(AdObject& ad) {
  calls.push_back(std::string("show ") + KindName(ad.Kind()));
  shown_.push_back(ad.shared_from_this());
  ad.AnswerOpening();
}

void RecordingAds::SetHidden(BannerView&, bool hidden) { calls.push_back(hidden ? "hide banner" : "unhide banner"); }

void RecordingAds::Destroy(AdObject& ad) { calls.push_back(std::string("destroy ") + KindName(ad.Kind())); }

int RecordingAds::Count(const std::string& prefix) const {
  // Searching from position 0 can match only at the very start, so "hide" counts "hide banner" but
  // not "unhide banner".
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

std::shared_ptr<AdObject> RecordingAds::TakeWaiting(AdKind kind) {
  for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
    auto ad = it->lock();
    if (ad && !ad->IsDestroyed() && ad->Kind() == kind) {
      // Taken off the list before it is answered, so one load cannot be answered twice.
      waiting_.erase(it);
      return ad;
    }
  }
  return nullptr;
}

std::shared_ptr<AdObject> RecordingAds::FindShown(AdKind kind) const {
  // Goes from the newest back, so when two ads of a kind are showing the later one is picked.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
    if (auto ad = it->lock(); ad && ad->Kind() == kind && ad->IsShowing()) return ad;
  return nullptr;
}

bool RecordingAds::Fill(AdKind kind) {
  auto ad = TakeWaiting(kind);
  if (ad) ad->AnswerLoaded();
  return ad != nullptr;
}

bool RecordingAds::Fail(AdKind kind, const std::string& message) {
  auto ad = TakeWaiting(kind);
  if (ad) ad->AnswerFailedToLoad(message);
  return ad != nullptr;
}

bool RecordingAds::Close(AdKind kind) {
  auto ad = FindShown(kind);
  if (ad) ad->AnswerClosed();
  return ad != nullptr;
}

bool RecordingAds::Reward(const eng::ads::Reward& reward) {
  auto ad = FindShown(AdKind::RewardedVideo);
  if (ad) static_cast<RewardBasedVideoAd&>(*ad).AnswerRewarded(reward);
  return ad != nullptr;
}

int RecordingAds::Waiting(AdKind kind) const {
  int n = 0;
  for (auto& w : waiting_)
    if (auto ad = w.lock(); ad && !ad->IsDestroyed() && ad->Kind() == kind) ++n;
  return n;
}

std::vector<std::shared_ptr<BannerView>> RecordingAds::Banners() const {
  std::vector<std::shared_ptr<BannerView>> out;
  for (auto& w : all_)
    if (auto ad = w.lock(); ad && !ad->IsDestroyed() && ad->Kind() == AdKind::Banner) {
      auto b = std::static_pointer_cast<BannerView>(ad);
      if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    }
  return out;
}

RecordingAds& UseRecordingAds(eng::Engine& engine) {
  auto owned = std::make_unique<RecordingAds>();
  // The reference is taken before the move; moving the unique_ptr hands over ownership but leaves
  // the object at the same address.
  RecordingAds& rec = *owned;
  engine.Ads().SetProvider(std::move(owned));
  return rec;
}

}  // namespace testing_world
