#pragma once
// Turns the pointing hand's "take this there" into "take this there and rub it": whenever
// the hand loops from `tool` to `surface` (whoever started it: the step or the idle hint),
// it runs the same loop on the rubbing curve instead (eng::EaseRub), `seconds` a run: it
// carries the tool over, then strokes to and fro across the surface, as a child must do
// with the rolling pin. Where the hand starts and points stays the same.
#include "platform/core/Reflection.h"

class RubHint : public eng::Component {
  ENG_COMPONENT(RubHint)
 public:
  eng::WeakRef hand;
  eng::WeakRef tool;
  eng::WeakRef surface;
  float seconds = 3.5f;  // one run: the carry and the strokes

  void Update() override;

  static void Reflect(eng::TypeBuilder<RubHint>& t) {
    t.Field("hand", &RubHint::hand).Field("tool", &RubHint::tool).Field("surface", &RubHint::surface);
    t.Field("seconds", &RubHint::seconds, 0.5, 30);
  }
};
