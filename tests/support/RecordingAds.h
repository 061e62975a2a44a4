#pragma once
// A recording stand-in for the ad network: it writes down every load, show, hide and
// destroy ("load interstitial ID", "show rewarded video", ...) and answers only when the
// test says so, so the timing of every ad event is the test's own. Its answers, like any
// provider's, reach the game at the start of the next frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/Ads.h"

namespace testing_world {

class RecordingAds : public eng::ads::AdProvider {
 public:
  using AdKind = eng::ads::AdKind;

  void Initialize(const eng::ads::RequestConfiguration& config) override;
  void Load(eng::ads::AdObject& ad, const eng::ads::AdRequest& request) override;
  void Show(eng::ads::AdObject& ad) override;
  void SetHidden(eng::ads::BannerView& banner, bool hidden) override;
  void Destroy(eng::ads::AdObject& ad) override;

  /// Every call in order.
  std::vector<std::string> calls;
  /// Calls that start with `prefix`.
  int Count(const std::string& prefix) const;
  void Clear() { calls.clear(); }

  /// Answers the oldest unanswered load of `kind` as filled (false when there is none).
  bool Fill(AdKind kind);
  /// Answers it as failed with `message`.
  bool Fail(AdKind kind, const std::string& message = "No fill");
  /// The player closes the shown ad of `kind`.
  bool Close(AdKind kind);
  /// The shown rewarded video grants its reward.
  bool Reward(const eng::ads::Reward& reward = {1, "Reward"});
  /// Loads of `kind` still waiting for an answer.
  int Waiting(AdKind kind) const;
  /// The live banner objects (not destroyed).
  std::vector<std::shared_ptr<eng::ads::BannerView>> Banners() const;

 private:
  std::shared_ptr<eng::ads::AdObject> TakeWaiting(AdKind kind);
  std::shared_ptr<eng::ads::AdObject> FindShown(AdKind kind) const;
  std::vector<std::weak_ptr<eng::ads::AdObject>> waiting_, shown_, all_;
};

/// Puts a recording stand-in behind the engine's ad SDK and returns it (owned by the engine).
RecordingAds& UseRecordingAds(eng::Engine& engine);

}  // namespace testing_world
