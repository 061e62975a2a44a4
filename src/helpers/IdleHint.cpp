#include "helpers/IdleHint.h"

#include "helpers/ExtensionMethodsTweens.h"
#include "helpers/TutorialHand.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Popup.h"

ENG_REGISTER(IdleHint, "IdleHint")

void IdleHint::Start() {
  lastTime_ = eng::Engine::Current().time;
  waiting_ = Waiting();
}

eng::GameObject* IdleHint::Waiting() const {
  for (eng::GameObject* item : items)
    if (item && item->ActiveInHierarchy() && eng::GroupAlpha::InheritedInteractable(item)) return item;
  return nullptr;
}

void IdleHint::Update() {
  eng::Engine& e = eng::Engine::Current();
  const double dt = e.time - lastTime_;
  lastTime_ = e.time;
  eng::GameObject* h = hand;
  if (!h) return;
  // A popup over the game stops the clock; so does a hand the popup has paused.
  if (eng::Popup::AnyOpen() || TutorialHandSystem::Paused(h)) return;
  eng::GameObject* waiting = Waiting();
  // Progress: the step shows its hand, another item comes up, or nothing is left to drag.
  if (h->ActiveInHierarchy() || waiting != waiting_ || !waiting) {
    waiting_ = waiting;
    idle_ = 0;
    return;
  }
  idle_ += dt;
  if (idle_ < idleSeconds || !target.Get() || e.input.PointerHeld()) return;
  ExtensionMethods::arrowhandAnim(h, waiting, target, time);
  idle_ = 0;
}
