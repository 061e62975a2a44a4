#pragma once
// Each scene's banner switch: whether the scene shows a banner, and where. It sets the
// banner up before the scene's first frame, and again whenever a full-screen ad closes.
#include <string>

#include "platform/core/Reflection.h"

enum class BannerPosition { Top = 0, Bottom = 1 };

class BannerActivate : public eng::Component {
  ENG_COMPONENT(BannerActivate)
 public:
  bool AdShow = true;
  BannerPosition position = BannerPosition::Bottom;

  /// Requests the banner at `position` ("BOTTOM" or "TOP"), or removes it when AdShow is off;
  /// nothing without a mediation handler.
  void BannerAds();
  void Start() override { BannerAds(); }

  static void Reflect(eng::TypeBuilder<BannerActivate>& t) {
    t.Field("AdShow", &BannerActivate::AdShow).Field("position", &BannerActivate::position);
    t.Method("BannerAds", &BannerActivate::BannerAds);
    t.Validate([](const BannerActivate& b, eng::LoadContext& ctx) {
      const int at = static_cast<int>(b.position);
      if (at != 0 && at != 1) ctx.Error("position must be 0 (top) or 1 (bottom), not " + std::to_string(at));
    });
  }
};
