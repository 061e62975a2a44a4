/*
 * Passes a button's call on to the parents' gate and raises onPassed from the callback the gate
 * runs on success.
 */
#include "scene_flow/ParentsGateLink.h"

#include "platform/core/Log.h"
#include "scene_flow/ParentsGate.h"

ENG_REGISTER(ParentsGateLink, "ParentsGateLink")

void ParentsGateLink::Open() {
  ParentsGate* gate = ParentsGate::Current();
  if (!gate) {
    eng::Log::Write("No parents' gate in this run: the grown-up button stays shut");
    return;
  }
  gate->Ask(eng::Callback(this, [this] { onPassed.Invoke(); }));
}
