#include "helpers/IdleHint.h"

#include "helpers/ExtensionMethodsTweens.h"
#include "helpers/PickUpFeel.h"
#include "helpers/TutorialHand.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/scene/TweenEngine.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Popup.h"

ENG_REGISTER(IdleHint, "IdleHint")

namespace {

constexpr float kSamePlace = 0.5f;  // world units: an item this close to the target is (still) over it
constexpr float kNowhere = 0.05f;   // world units: a loop this short points nowhere

float Apart(eng::Vec3 a, eng::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// A hand that loops from a place to the same place shows nothing: started while the item was
// still held over (or gliding back from) the target, it points nowhere.
bool PointsSomewhere(const eng::GameObject* hand) {
  const eng::Tween* t =
      eng::Engine::Current().System<eng::TweenEngine>().Running(hand, eng::TweenProperty::WorldPosition());
  if (t && t->loop == eng::LoopMode::Loop) return Apart(t->from, t->to) >= kNowhere * kNowhere;
  return true;  // a hand the step shows its own way
}

}  // namespace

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
  if ((h->ActiveInHierarchy() && PointsSomewhere(h)) || waiting != waiting_ || !waiting) {
    waiting_ = waiting;
    idle_ = 0;
    return;
  }
  idle_ += dt;
  if (idle_ < idleSeconds || !target.Get() || e.input.PointerHeld()) return;
  // The finger just let go, or the item is still on its way back, or still over its target:
  // point once it rests at home, or the hand would loop from an empty place (a slow rub
  // longer than the wait ends so).
  if (e.input.PointerReleased()) return;
  if (const auto* feel = waiting->GetComponent<PickUpFeel>(); feel && feel->Gliding()) return;
  if (Apart(waiting->Position(), target->Position()) < kSamePlace * kSamePlace) return;
  ExtensionMethods::arrowhandAnim(h, waiting, target, time);
  idle_ = 0;
}
