#pragma once
// Starts the hint hand from scene data: before its first frame it loops `hand` (its own
// object when unset) from `from` to where `to` is, `time` seconds a run, until a step
// hides it with HideHand.
#include "platform/core/Reflection.h"

class HintHand : public eng::Component {
  ENG_COMPONENT(HintHand)
 public:
  eng::WeakRef hand;
  eng::WeakRef from;
  eng::WeakRef to;
  float time = 1.0f;  // seconds per run

  void Start() override;

  static void Reflect(eng::TypeBuilder<HintHand>& t) {
    t.Field("hand", &HintHand::hand).Field("from", &HintHand::from).Field("to", &HintHand::to);
    t.Field("time", &HintHand::time);
  }
};
