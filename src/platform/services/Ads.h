#pragma once
// The ad SDK, in the shape a mobile ad SDK offers it: an SDK-wide request configuration (the
// child-directed and under-age-of-consent tags), initialisation with a completion callback,
// and banner, interstitial and rewarded-video objects with load, show, destroy, a loaded
// flag and events.
//
// A provider stands behind the objects and answers their loads and shows. The game's own
// is the house network (platform/services/HouseAds.h); tests put a recording stand-in in its place.
// Whatever the provider does, its answers are queued and reach the game's handlers on the
// main thread at the start of a frame (before its pointer events), never inside the call
// that caused them: a load, show or close made in frame N is heard of in frame N+1 at the
// earliest.
//
// Ad objects are shared: the game keeps them in its fields, the network only weakly, so an
// answer for an object that the game has dropped or destroyed is never delivered.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/AdFrequencyCap.h"

namespace eng::ads {

/// SDK-wide tags that every request carries.
struct RequestConfiguration {
  bool tagForChildDirectedTreatment = false;
  bool tagForUnderAgeOfConsent = false;
};

/// What the initialisation callback receives.
struct InitializationStatus {
  bool childSafe = false;  // the configuration marked every request as a child's
};

/// One ad request; the game sends them empty (no keywords, no extras).
struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdFailedToLoadEventArgs {
  std::string message;
};

struct Reward {
  double amount = 0;
  std::string type;
};

enum class AdKind { Banner, Interstitial, RewardedVideo };
enum class AdPosition { Top, Bottom };
/// The full-width banner whose height follows the screen.
enum class AdSize { SmartBanner };

const char* KindName(AdKind kind);

/// An ad event: handlers added at run time, each bound to an owner (it runs only while the
/// owner lives) and removable on its own by the id Add returned.
template <class... Args>
class AdEvent {
 public:
  using Id = uint64_t;
  Id Add(const Component* owner, std::function<void(Args...)> fn);
  Id Add(GameObject* owner, std::function<void(Args...)> fn);
  /// False when the handler is not (or no longer) there.
  bool Remove(Id id);
  /// Handlers still attached whose owner lives.
  int Count() const;
  /// Runs the handlers in the order they were added; those added meanwhile wait for the next
  /// raise, those removed meanwhile do not run.
  void Raise(Args... args);

 private:
  struct Handler {
    Id id;
    WeakRef owner;
    std::function<void(Args...)> fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Handler>> handlers_;
  Id next_ = 1;
};

class AdNetwork;

/// What banners, interstitials and rewarded videos share.
class AdObject : public std::enable_shared_from_this<AdObject> {
 public:
  AdObject(AdKind kind, std::string adUnitId) : kind_(kind), unitId_(std::move(adUnitId)) {}
  virtual ~AdObject() = default;
  AdKind Kind() const { return kind_; }
  const std::string& AdUnitId() const { return unitId_; }
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  bool IsShowing() const { return showing_; }
  bool IsDestroyed() const { return destroyed_; }
  /// Loads happen one at a time: true from a load until its loaded or failed event.
  bool IsLoading() const { return loading_; }

  AdEvent<> OnAdLoaded;
  AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;

  // ---- provider side: each queues its event for the start of the next frame ----
  void AnswerLoaded();
  void AnswerFailedToLoad(const std::string& message);
  void AnswerOpening();
  void AnswerClosed();
  /// The provider held the show back (the frequency cap): at once, with no event, the ad is
  /// loaded and not showing again, ready for a later show.
  void AnswerHeldBack();

 protected:
  /// Starts a load through the network's provider (the loaded flag drops meanwhile).
  void StartLoad(const AdRequest& request);
  void SetUnitId(const std::string& id) { unitId_ = id; }
  /// Asks the provider to show a loaded ad; nothing happens when it is not loaded.
  void StartShow();
  void DoDestroy();

 private:
  friend class AdNetwork;
  AdKind kind_;
  std::string unitId_;
  bool loaded_ = false, loading_ = false, showing_ = false, destroyed_ = false;
};

class BannerView : public AdObject {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  /// Loads a banner; once loaded it shows by itself at its position.
  void LoadAd(const AdRequest& request) { StartLoad(request); }
  /// Hides and shows a loaded banner again.
  void Hide();
  void Show();
  bool Hidden() const { return hidden_; }
  /// Removes the banner for good.
  void Destroy() { DoDestroy(); }

 private:
  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
};

class InterstitialAd : public AdObject {
 public:
  explicit InterstitialAd(std::string adUnitId) : AdObject(AdKind::Interstitial, std::move(adUnitId)) {}
  void LoadAd(const AdRequest& request) { StartLoad(request); }
  /// Shows a loaded interstitial full screen (once: it must be loaded again afterwards).
  void Show() { StartShow(); }
  void Destroy() { DoDestroy(); }
};

/// The rewarded video: one object, loaded again for every video.
class RewardBasedVideoAd : public AdObject {
 public:
  RewardBasedVideoAd() : AdObject(AdKind::RewardedVideo, "") {}
  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  void Show() { StartShow(); }
  void Destroy() { DoDestroy(); }

  AdEvent<> OnAdStarted;
  AdEvent<const Reward&> OnAdRewarded;

  // ---- provider side ----
  void AnswerStarted();
  void AnswerRewarded(const Reward& reward);

 private:
};

/// What answers the ad objects: the house network in the game, a recording stand-in in tests.
class AdProvider {
 public:
  virtual ~AdProvider() = default;
  /// The SDK was initialised with this configuration.
  virtual void Initialize(const RequestConfiguration& config) { (void)config; }
  /// A load of `ad` began; answer with AnswerLoaded or AnswerFailedToLoad, now or later.
  virtual void Load(AdObject& ad, const AdRequest& request) = 0;
  /// Show a loaded interstitial or rewarded video (banners show once loaded); answer with
  /// AnswerOpening and, when the player is done, AnswerClosed.
  virtual void Show(AdObject& ad) = 0;
  /// A banner was hidden or shown again.
  virtual void SetHidden(BannerView& banner, bool hidden) { (void)banner, (void)hidden; }
  /// `ad` is destroyed: take down anything shown for it, forget its pending answers.
  virtual void Destroy(AdObject& ad) = 0;
  /// At the start of each frame, before the queued events go out (game time, seconds).
  virtual void Advance(double time) { (void)time; }
  /// The engine is going away: drop everything.
  virtual void Shutdown() {}
};

/// The SDK's engine side: the configuration, the provider, and the queue of events that go
/// out at the start of each frame. One per engine (Engine::Current().Ads()).
class AdNetwork {
 public:
  AdNetwork();
  ~AdNetwork();
  /// Puts a provider in place (the house network until then); returns the old one.
  std::unique_ptr<AdProvider> SetProvider(std::unique_ptr<AdProvider> provider);
  AdProvider& Provider() { return *provider_; }
  /// How often interstitials may show (the house network asks it).
  AdFrequencyCap& Cap() { return cap_; }

  const RequestConfiguration& Configuration() const { return config_; }
  bool Initialized() const { return initialized_; }

  /// Queues `fn` for the start of the next frame, while `ad` lives and is not destroyed.
  void Post(const std::shared_ptr<AdObject>& ad, std::function<void(AdObject&)> fn);
  /// Queues a plain SDK event (the initialisation callback).
  void Post(std::function<void()> fn);
  /// Start of a frame: the provider advances, then every queued event goes out in order.
  /// Events queued while they go out wait for the next frame.
  void BetweenFrames(double time);
  size_t Queued() const { return queue_.size(); }
  /// A provider's creative for an ad of this kind came on screen (the host takes shots).
  void CreativeShown(AdKind kind) {
    for (auto& fn : onCreativeShown) fn(kind);
  }
  std::vector<std::function<void(AdKind)>> onCreativeShown;

 private:
  friend struct MobileAds;
  struct Pending {
    std::weak_ptr<AdObject> ad;
    bool forAd = false;
    std::function<void(AdObject&)> fn;
    std::function<void()> plain;
  };
  std::unique_ptr<AdProvider> provider_;
  AdFrequencyCap cap_;
  RequestConfiguration config_;
  bool initialized_ = false;
  std::vector<Pending> queue_, running_;
};

/// The SDK's static entry points, acting on the running engine's network.
struct MobileAds {
  static void SetRequestConfiguration(const RequestConfiguration& config);
  static RequestConfiguration GetRequestConfiguration();
  /// Initialises the SDK; `onComplete` runs at the start of the next frame while `owner`
  /// lives, like every other ad event (never, when the owner is gone or null).
  static void Initialize(const Component* owner, std::function<void(const InitializationStatus&)> onComplete = nullptr);
};

// ---- AdEvent ----
template <class... Args>
typename AdEvent<Args...>::Id AdEvent<Args...>::Add(const Component* owner, std::function<void(Args...)> fn) {
  return Add(owner ? owner->gameObject : nullptr, std::move(fn));
}

template <class... Args>
typename AdEvent<Args...>::Id AdEvent<Args...>::Add(GameObject* owner, std::function<void(Args...)> fn) {
  const Id id = next_++;
  handlers_.push_back(std::make_shared<Handler>(Handler{id, WeakRef(owner), std::move(fn)}));
  return id;
}

template <class... Args>
bool AdEvent<Args...>::Remove(Id id) {
  for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
    if ((*it)->id == id && !(*it)->removed) {
      (*it)->removed = true;
      handlers_.erase(it);
      return true;
    }
  return false;
}

template <class... Args>
int AdEvent<Args...>::Count() const {
  int n = 0;
  for (const auto& h : handlers_) n += h->owner.Get() ? 1 : 0;
  return n;
}

template <class... Args>
void AdEvent<Args...>::Raise(Args... args) {
  // A copy: a handler may add or remove handlers (the facade removes itself on close).
  const auto snapshot = handlers_;
  for (const auto& h : snapshot)
    if (!h->removed && h->owner.Get()) h->fn(args...);
  std::erase_if(handlers_, [](const std::shared_ptr<Handler>& h) { return !h->owner.Get(); });
}

}  // namespace eng::ads
