/*
 * Lends the mediation handler's rewarded video to game code for one show at a time.
 * ShowRewardVideo stores the callbacks, subscribes to the reward and close events and starts the
 * video; OnVideoCompleted runs the reward callback, and OnVideoClosed unsubscribes and requests
 * the next video. The callbacks are static, while the subscription ids belong to the instance.
 */
#include "ads/VideoAdHandler.h"

#include "ads/Zuvo_MediationHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

ENG_REGISTER(VideoAdHandler, "VideoAdHandler")

eng::Ref<VideoAdHandler> VideoAdHandler::Instance;
eng::Callback VideoAdHandler::callBack;
eng::Callback VideoAdHandler::failedCallback;
eng::Callback VideoAdHandler::startCallback;

void VideoAdHandler::Awake() {
  Instance = this;
  eng::Engine::Current().scenes.DontDestroyOnLoad(gameObject);
}

void VideoAdHandler::OnDestroy() {
  // A newer handler may have taken over Instance, and that one must stay published.
  if (Instance == this) Instance = nullptr;
}

bool VideoAdHandler::IsRewardedVideoAvailable() const {
  const Zuvo_MediationHandler* h = Zuvo_MediationHandler::Instance;
  return h && h->rewardBasedVideo && h->rewardBasedVideo->IsLoaded();
}

void VideoAdHandler::ShowRewardVideo(eng::Callback onComplete) { ShowRewardVideo(std::move(onComplete), {}, {}); }

void VideoAdHandler::ShowRewardVideo(eng::Callback onComplete, eng::Callback onFail, eng::Callback onStart) {
  Zuvo_MediationHandler* h = Zuvo_MediationHandler::Instance;
  if (!IsRewardedVideoAvailable()) {
    // Nothing to show: ask for one, and leave every callback as it was. Without a mediation
    // handler there is nobody to ask.
    if (h) h->RequestRewardBasedVideo();
    return;
  }
  callBack = std::move(onComplete);
  failedCallback = std::move(onFail);
  // The handler and its video are both non-null here, because IsRewardedVideoAvailable has checked
  // them.
  auto& video = *h->rewardBasedVideo;
  // Subscribing comes before the show call, so an event raised during that call is still heard.
  completedIds_.push_back(video.OnAdRewarded.Add(this, [this](const eng::ads::Reward&) { OnVideoCompleted(); }));
  closedIds_.push_back(video.OnAdClosed.Add(this, [this] { OnVideoClosed(); }));
  h->ShowRewardBasedVideo();
  if (onStart) startCallback = std::move(onStart);
}

void VideoAdHandler::OnVideoCompleted() {
  // Emptied before they run would lose them if the callback shows the next video; run first.
  callBack.Run();
  callBack.Reset();
  failedCallback.Reset();
  startCallback.Reset();
}

void VideoAdHandler::OnVideoClosed() {
  Zuvo_MediationHandler* h = Zuvo_MediationHandler::Instance;
  if (h && h->rewardBasedVideo) {
    // Each close takes off one id of each kind, matching what one show adds.
    if (!completedIds_.empty())
      h->rewardBasedVideo->OnAdRewarded.Remove(completedIds_.back()), completedIds_.pop_back();
    if (!closedIds_.empty()) h->rewardBasedVideo->OnAdClosed.Remove(closedIds_.back()), closedIds_.pop_back();
  }
  if (h) h->RequestRewardBasedVideo();
  eng::Log::Write("VideAdhandler: -OnVideoCompleted");
}

void VideoAdHandler::OnVideoFailed(const std::string&) {
  failedCallback.Run();
  callBack.Reset();
  failedCallback.Reset();
  startCallback.Reset();
}

void VideoAdHandler::OnStartCallback(const std::string&) {
  startCallback.Run();
  startCallback.Reset();
}
