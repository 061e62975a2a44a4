#pragma once
// A scene's door to the parents' gate: a button calls Open, and `onPassed` runs only after a
// grown-up answered the gate's question. Without a gate (a scene started on its own) the
// button stays shut.
#include "platform/core/Event.h"

class ParentsGateLink : public eng::Component {
  ENG_COMPONENT(ParentsGateLink)
 public:
  /// What the grown-up gets through to (the more-games page, the parents' sliders).
  eng::Event onPassed;

  /// Opens the gate; `onPassed` is raised once the right answer is tapped.
  void Open();

  static void Reflect(eng::TypeBuilder<ParentsGateLink>& t) {
    t.Field("onPassed", &ParentsGateLink::onPassed);
    t.PastTheGate("onPassed");
    t.Method("Open", &ParentsGateLink::Open);
  }
};
