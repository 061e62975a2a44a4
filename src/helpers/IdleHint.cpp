#include "helpers/IdleHint.h"

#include "helpers/ExtensionMethodsTweens.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/GroupAlpha.h"

ENG_REGISTER(IdleHint, "IdleHint")

void IdleHint::Start() { idleSince_ = eng::Engine::Current().time; }

void IdleHint::Update() {
  eng::Engine& e = eng::Engine::Current();
  eng::GameObject* h = hand;
  // A finger on the screen, or the hand already showing, is not idleness.
  if (!h || e.input.PointerHeld() || h->ActiveInHierarchy()) {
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
