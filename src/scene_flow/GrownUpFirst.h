#pragma once
// Puts the parents' gate in front of this object's Button (a reward lock that plays a
// video): a tap opens the gate, and only a grown-up who answers it presses the button, which
// then does all it always did. The button itself takes no taps of its own. The settings'
// ads.gateBeforeVideos switches the gate off (a tap presses the button at once), and so does
// a run without a gate (a scene started on its own, for the developer).
#include "platform/core/Reflection.h"

class GrownUpFirst : public eng::Component {
  ENG_COMPONENT(GrownUpFirst)
 public:
  void Start() override;
  bool HandlesClick() const override { return true; }
  void OnPointerClick(const eng::PointerEvent&) override;

  static void Reflect(eng::TypeBuilder<GrownUpFirst>&) {}

 private:
  void Press();
};
