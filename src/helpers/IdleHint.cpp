#include "helpers/IdleHint.h"

#include "helpers/ExtensionMethodsTweens.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/ui/GroupAlpha.h"

ENG_REGISTER(IdleHint, "IdleHint")

void IdleHint::Start() { idleSince_ = eng::Engine::Current().time; }

void IdleHint::Update() {
  eng::Engine& e = eng::Engine::Current();
  eng::GameObject* h = hand;
  // An item being dragged, a finger resting on the screen, or the hand already showing, is
  // not idleness; quick taps here and there that move nothing are no progress, so they do
  // not keep the hand away.
  if (e.input.PointerPressed()) pressedAt_ = e.time;
  const bool resting = e.input.PointerHeld() && e.time - pressedAt_ >= kRestingFinger;
  if (!h || e.events->Dragging() || resting || h->ActiveInHierarchy()) {
    idleSince_ = e.time;
    return;
  }
  if (e.time - idleSince_ < idleSeconds || !target.Get()) return;
  for (eng::GameObject* item : items) {
    if (!item || !item->ActiveInHierarchy() || !eng::GroupAlpha::InheritedInteractable(item)) continue;
    ExtensionMethods::arrowhandAnim(h, item, target, time);
    break;
  }
  idleSince_ = e.time;
}
