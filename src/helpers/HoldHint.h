#pragma once
// Shows a hold button's hint for a moment: a hand that presses down and stays, so that a
// child who tapped the back button sees that it wants a longer press.
#include "platform/core/Reflection.h"

class HoldHint : public eng::Component {
  ENG_COMPONENT(HoldHint)
 public:
  float seconds = 1.6f;  // how long it shows, real time

  /// Shows the hint (again from its start).
  void Show();
  void Update() override;

  static void Reflect(eng::TypeBuilder<HoldHint>& t) {
    t.Field("seconds", &HoldHint::seconds);
    t.Method("Show", &HoldHint::Show);
  }

 private:
  double shown_ = -1;  // seconds since Show, < 0: hidden
  eng::Vec3 scale_{1, 1, 1};
};
