/*
 * Passes loads, shows and destroys from ad objects straight to the current provider and brings its
 * answers back through a queue. An answer's event, and any flag change with it, waits until
 * BetweenFrames empties that queue. AnswerHeldBack is the exception: it resets the flags on the
 * spot and raises nothing.
 */
#include "platform/services/Ads.h"

#include "platform/core/Engine.h"
#include "platform/services/HouseAds.h"

namespace eng::ads {

const char* KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::RewardedVideo:
      return "rewarded video";
  }
  return "ad";
}

namespace {
AdNetwork& Network() { return Engine::Current().Ads(); }
}  // namespace

// ---- AdObject ----

void AdObject::StartLoad(const AdRequest& request) {
  if (destroyed_) return;
  loaded_ = false;
  loading_ = true;
  Network().Provider().Load(*this, request);
}

void AdObject::StartShow() {
  if (destroyed_ || !loaded_ || showing_) return;
  // A shown ad is used up: it must be loaded again before it can show again.
  loaded_ = false;
  // Set before the provider is called: a provider may clear it inside Show through AnswerHeldBack,
  // and setting it afterwards would undo that.
  showing_ = true;
  Network().Provider().Show(*this);
}

void AdObject::DoDestroy() {
  if (destroyed_) return;
  // Set first, so answers already queued fail the IsDestroyed check in BetweenFrames and a second
  // call does nothing.
  destroyed_ = true;
  loaded_ = loading_ = showing_ = false;
  Network().Provider().Destroy(*this);
}

void AdObject::AnswerLoaded() {
  // shared_from_this needs the ad to be owned by a shared_ptr. The lambda takes the ad as a
  // parameter instead of capturing it, so a queued answer does not keep it alive.
  Network().Post(shared_from_this(), [](AdObject& a) {
    a.loading_ = false;
    a.loaded_ = true;
    a.OnAdLoaded.Raise();
  });
}

void AdObject::AnswerFailedToLoad(const std::string& message) {
  Network().Post(shared_from_this(), [message](AdObject& a) {
    a.loading_ = false;
    a.loaded_ = false;
    a.OnAdFailedToLoad.Raise(AdFailedToLoadEventArgs{message});
  });
}

void AdObject::AnswerOpening() {
  Network().Post(shared_from_this(), [](AdObject& a) { a.OnAdOpening.Raise(); });
}

void AdObject::AnswerHeldBack() {
  loaded_ = true;
  showing_ = false;
}

void AdObject::AnswerClosed() {
  Network().Post(shared_from_this(), [](AdObject& a) {
    a.showing_ = false;
    a.OnAdClosed.Raise();
  });
}

// ---- the three kinds ----

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(AdKind::Banner, std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::Hide() {
  if (IsDestroyed() || hidden_) return;
  // Kept even when no strip is up yet: the house network reads Hidden() when it answers the load
  // and builds the strip inactive.
  hidden_ = true;
  Network().Provider().SetHidden(*this, true);
}

void BannerView::Show() {
  if (IsDestroyed() || !hidden_) return;
  hidden_ = false;
  Network().Provider().SetHidden(*this, false);
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
  SetUnitId(adUnitId);
  StartLoad(request);
}

void RewardBasedVideoAd::AnswerStarted() {
  Network().Post(shared_from_this(), [](AdObject& a) { static_cast<RewardBasedVideoAd&>(a).OnAdStarted.Raise(); });
}

void RewardBasedVideoAd::AnswerRewarded(const Reward& reward) {
  // The reward is captured by value, since the caller's object may be gone when the lambda runs.
  Network().Post(shared_from_this(),
                 [reward](AdObject& a) { static_cast<RewardBasedVideoAd&>(a).OnAdRewarded.Raise(reward); });
}

// ---- the network ----

AdNetwork::AdNetwork() : provider_(std::make_unique<HouseAds>()) {}

AdNetwork::~AdNetwork() = default;

std::unique_ptr<AdProvider> AdNetwork::SetProvider(std::unique_ptr<AdProvider> provider) {
  // After the swap the parameter holds the old provider, which goes back to the caller.
  std::swap(provider_, provider);
  if (initialized_) provider_->Initialize(config_);
  return provider;
}

void AdNetwork::Post(const std::shared_ptr<AdObject>& ad, std::function<void(AdObject&)> fn) {
  queue_.push_back(Pending{ad, true, std::move(fn), nullptr});
}

void AdNetwork::Post(std::function<void()> fn) { queue_.push_back(Pending{{}, false, nullptr, std::move(fn)}); }

void AdNetwork::BetweenFrames(double time) {
  provider_->Advance(time);
  if (queue_.empty()) return;
  // Events posted by a handler land in the emptied queue_, so the vector being looped over never
  // grows: with three queued and the first posting one, three run and one waits for the next call.
  running_.swap(queue_);
  for (Pending& p : running_) {
    if (!p.forAd) {
      p.plain();
      continue;
    }
    // Answers for an ad that was dropped or destroyed meanwhile are not heard.
    if (auto ad = p.ad.lock(); ad && !ad->IsDestroyed()) p.fn(*ad);
  }
  running_.clear();
}

// ---- static entry points ----

void MobileAds::SetRequestConfiguration(const RequestConfiguration& config) { Network().config_ = config; }

RequestConfiguration MobileAds::GetRequestConfiguration() { return Network().config_; }

void MobileAds::Initialize(const Component* owner, std::function<void(const InitializationStatus&)> onComplete) {
  AdNetwork& net = Network();
  net.initialized_ = true;
  net.provider_->Initialize(net.config_);
  // True only when both tags are set; worked out now, so later configuration changes do not alter
  // what the callback gets.
  const InitializationStatus status{net.config_.tagForChildDirectedTreatment && net.config_.tagForUnderAgeOfConsent};
  // The callback usually captures its owner: it must not run once that owner is gone (a
  // scene replaced in the frame of the call).
  if (onComplete)
    net.Post([owner = WeakRef(owner ? owner->gameObject : nullptr), onComplete = std::move(onComplete), status] {
      if (owner.Get()) onComplete(status);
    });
}

}  // namespace eng::ads
