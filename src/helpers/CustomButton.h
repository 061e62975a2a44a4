#pragma once
// A button that breathes: each frame its scale swings around `startScale` with a cosine of
// the real time, while its own group alpha (if it has one) lets it be used. A tap raises
// OnClick when the scene wired listeners to it.
#include "platform/core/Event.h"
#include "platform/scene/ui/GroupAlpha.h"

class CustomButton : public eng::Component {
  ENG_COMPONENT(CustomButton)
 public:
  /// Whether the element pulses at all.
  bool Pulsate = true;
  /// Angular speed of the pulse, radians per second of real time.
  float speed = 4.0f;
  /// Rest scale the pulse swings around.
  eng::Vec3 startScale{1, 1, 1};
  /// Raised on a tap, when the scene wired at least one listener to it.
  eng::Event OnClick;

  void Update() override;
  bool HandlesClick() const override { return true; }
  void OnPointerClick(const eng::PointerEvent&) override;

  /// Whether the element counted as enabled in the latest frame.
  bool IsEnabled() const { return isEnabled; }

  static void Reflect(eng::TypeBuilder<CustomButton>& t) {
    t.Field("Pulsate", &CustomButton::Pulsate).Field("speed", &CustomButton::speed);
    t.Field("startScale", &CustomButton::startScale).Field("OnClick", &CustomButton::OnClick);
  }

 private:
  float pulseScale = 0.1f;
  // Nothing sets it: a tapped button keeps breathing, so a child can tap it again.
  bool isClicked = false;
  bool isEnabled = false;
  eng::GroupAlpha* canvasGrp = nullptr;  // fetched anew each frame, never kept past it
};
