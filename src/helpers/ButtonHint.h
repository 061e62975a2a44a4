#pragma once
// Points the hint hand at a button when it appears: as soon as one of `buttons` is shown,
// the hand comes to it and taps at it (a short loop from below and to the right onto its
// middle, `time` seconds a run) for as long as the button stays shown. The next and done
// buttons of the cooking scenes carry it, so the last move of a step is shown like the others.
#include <vector>

#include "platform/core/Reflection.h"

class ButtonHint : public eng::Component {
  ENG_COMPONENT(ButtonHint)
 public:
  eng::WeakRef hand;
  std::vector<eng::WeakRef> buttons;
  float time = 0.9f;  // seconds per tap

  void Update() override;

  static void Reflect(eng::TypeBuilder<ButtonHint>& t) {
    t.Field("hand", &ButtonHint::hand).Field("buttons", &ButtonHint::buttons).Field("time", &ButtonHint::time, 0.1, 10);
  }

 private:
  const eng::GameObject* pointed_ = nullptr;  // the button the hand taps at now
};
