#pragma once
// The rewarded-video facade, alive for the whole run: whether a video is ready, show one,
// and call game code back when the player earned the reward. With no video ready it only
// asks the mediation handler to load one. The callbacks are class-wide, so one video can be
// pending at a time: a second show replaces the first one's callbacks.
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Reflection.h"
#include "platform/services/Ads.h"

class VideoAdHandler : public eng::Component {
  ENG_COMPONENT(VideoAdHandler)
 public:
  static eng::Ref<VideoAdHandler> Instance;
  static eng::Callback callBack;        // run when the player earns the reward
  static eng::Callback failedCallback;  // run by OnVideoFailed
  static eng::Callback startCallback;   // run by OnStartCallback

  /// True when the mediation handler exists and its rewarded video is loaded.
  bool IsRewardedVideoAvailable() const;
  /// Shows the ready video with `onComplete` for the reward; with none ready, requests one.
  void ShowRewardVideo(eng::Callback onComplete);
  /// The same with a fail and a start callback (an empty start callback keeps the stored one).
  void ShowRewardVideo(eng::Callback onComplete, eng::Callback onFail, eng::Callback onStart);

  /// The rewarded video's user-earned-reward event, while subscribed.
  void OnVideoCompleted();
  /// The rewarded video's closed event, while subscribed.
  void OnVideoClosed();
  void OnVideoFailed(const std::string& text);
  void OnStartCallback(const std::string& text);

  /// Handlers of ours on the rewarded video now (0 when idle, 2 while a video shows).
  int Subscriptions() const { return static_cast<int>(completedIds_.size() + closedIds_.size()); }

  void Awake() override;
  void OnDestroy() override;
  static void Reflect(eng::TypeBuilder<VideoAdHandler>&) {}

 private:
  std::vector<eng::ads::AdEvent<>::Id> closedIds_;
  std::vector<eng::ads::AdEvent<const eng::ads::Reward&>::Id> completedIds_;
};
