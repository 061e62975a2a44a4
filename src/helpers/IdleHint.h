#pragma once
// Brings the hint hand back to a child who has stopped making progress: once nothing has
// been dragged and no finger has rested on the screen for `idleSeconds` while the hand is
// hidden (quick taps that move nothing do not count), it loops the hand from the first of `items`
// still waiting (shown and accepting drags) to `target`, `time` seconds a run. The step's
// own hand calls stay as they are: the step hides the hand at the next drag as always.
// With the mini-tutorial off the tutorial hand keeps it hidden anyway.
#include <vector>

#include "platform/Reflection.h"

class IdleHint : public eng::Component {
  ENG_COMPONENT(IdleHint)
 public:
  eng::WeakRef hand;
  std::vector<eng::WeakRef> items;
  eng::WeakRef target;
  float idleSeconds = 4.0f;
  float time = 1.0f;  // seconds per run of the hand

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<IdleHint>& t) {
    t.Field("hand", &IdleHint::hand).Field("items", &IdleHint::items).Field("target", &IdleHint::target);
    t.Field("idleSeconds", &IdleHint::idleSeconds, 0.5, 600).Field("time", &IdleHint::time, 0.1, 60);
  }

 private:
  static constexpr double kRestingFinger = 0.25;  // seconds held: longer than any tap
  double idleSince_ = 0;
  double pressedAt_ = 0;
};
