#pragma once
// What the child sees of an ad: the house creatives, built as scene objects under one
// surviving root "Ads" that follows the camera and sits above every scene.
//
//   Ads/Banner          a full-width strip of pictures, 90 design pixels high, at the top or
//                       bottom edge; it catches taps (so none fall through) and does nothing
//   Ads/Interstitial    a cream card over the whole screen with the bobbing logo and
//                       samosas; Ads/Interstitial/Close (184 px, top right, there at once)
//   Ads/RewardedVideo   a short cartoon in the kitchen with a progress ring; the reward is
//                       granted when it ends, and it closes itself a moment later;
//                       Ads/RewardedVideo/Close closes it early, with no reward
//
// A full-screen creative covers the screen with a backdrop that catches every tap, so the
// game underneath hears nothing while it is up.
#include <memory>

#include "platform/core/Reflection.h"
#include "platform/scene/ui/Image.h"
#include "platform/services/Ads.h"

namespace eng::ads {

/// Banner strip height, design pixels.
constexpr float kBannerHeight = 90;
/// The rewarded video's length and how long it stays after the reward, seconds.
constexpr double kVideoSeconds = 5.0;
constexpr double kVideoLinger = 1.0;
/// The reward every house video grants.
inline Reward HouseReward() { return Reward{1, "Reward"}; }

/// The root of the creatives: keeps itself over the camera each frame.
class AdLayer : public Component {
  ENG_COMPONENT(AdLayer)
 public:
  void Update() override;
  static void Reflect(TypeBuilder<AdLayer>&) {}
  /// The root object "Ads" (made, and kept across scene loads, on first use), raised above
  /// every other surviving object.
  static GameObject* Root();
};

/// Plays one full-screen creative: the animation, the video's ring and reward, the close.
class HouseAdPlayer : public Component {
  ENG_COMPONENT(HouseAdPlayer)
 public:
  void Update() override;
  void OnDestroy() override;
  /// Takes the creative down and tells the ad it closed.
  void Close();
  static void Reflect(TypeBuilder<HouseAdPlayer>& t) { t.Method("Close", &HouseAdPlayer::Close); }

  std::weak_ptr<AdObject> ad;
  bool video = false;
  double elapsed = 0;
  bool rewarded = false;
  Ref<Image> ring;  // the video's progress ring
  WeakRef bob1, bob2, bob3;
};

/// Builds the banner strip for `banner`; returns its object.
GameObject* BuildBanner(const BannerView& banner);
/// Builds the full-screen creative for a shown interstitial or rewarded video.
GameObject* BuildFullScreen(AdObject& ad);

}  // namespace eng::ads
