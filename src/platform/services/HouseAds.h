#pragma once
// The house ad network: the provider behind the ad SDK in the game. It answers each load
// after the latency in game time, filling it by the fill rate (settings.ads, or the command
// line's --ads and --ad-latency), with the outcome drawn from the shared seedable random, so
// runs repeat. It shows kid-safe creatives of our own, drawn by the engine as scene objects
// under the surviving object "Ads" (platform/services/HouseAdViews.h): nothing in them leads out of
// the app.
//
// It refuses to serve children's data carelessly: unless the SDK's request configuration
// marks every request as child-directed and under the age of consent, each load is logged
// as refused and fails.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Ads.h"

namespace eng::ads {

class HouseAds : public AdProvider {
 public:
  /// The refusal's log line and failure message.
  static constexpr const char* kRefusedLog =
      "Ads: request refused: requests must be marked child-directed and under the age of consent";
  static constexpr const char* kRefused = "Request refused: not marked child-directed";
  static constexpr const char* kNoFill = "No fill";
  static constexpr const char* kNetworkDown = "Network error";
  static constexpr const char* kCapped = "Ads: interstitial held back: too soon for another one";

  void Load(AdObject& ad, const AdRequest& request) override;
  void Show(AdObject& ad) override;
  void SetHidden(BannerView& banner, bool hidden) override;
  void Destroy(AdObject& ad) override;
  void Advance(double time) override;
  void Shutdown() override;

  /// Loads waiting for their answer.
  size_t Pending() const { return answers_.size(); }

 private:
  struct Answer {
    double due;
    std::weak_ptr<AdObject> ad;
    bool fill;
    std::string message;
  };
  std::vector<Answer> answers_;
};

}  // namespace eng::ads
