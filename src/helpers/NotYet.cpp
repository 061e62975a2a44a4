#include "helpers/NotYet.h"

#include "helpers/ExtensionMethodsTweens.h"
#include "helpers/TapAnswer.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/TweenEngine.h"
#include "platform/scene/ui/Graphic.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Popup.h"

ENG_REGISTER(NotYet, "NotYet")

namespace {

constexpr float kHeldThere = 0.5f;  // world units: the waiting item is that close to the target

}  // namespace

bool NotYet::Covers(const eng::GameObject* item, eng::Vec3 world) {
  auto drawn = [&](const eng::GameObject* o) {
    for (auto& c : o->Components())
      if (auto* g = dynamic_cast<const eng::Graphic*>(c.get()); g && g->enabled && g->Contains(world)) return true;
    return false;
  };
  if (drawn(item)) return true;
  for (int i = 0; i < item->ChildCount(); ++i)
    if (item->Child(i)->ActiveSelf() && drawn(item->Child(i))) return true;
  return false;
}

void NotYet::Update() {
  eng::Engine& e = eng::Engine::Current();
  if (!e.input.PointerPressed() || eng::Popup::AnyOpen()) return;
  const eng::Vec2 at = e.input.PressPosition();
  const eng::Vec3 world = eng::Camera::ScreenToWorld({at.x, at.y, 0});
  // The topmost item under the finger wins, as it is drawn over the others.
  eng::GameObject* early = nullptr;
  eng::GameObject* waiting = nullptr;
  for (eng::GameObject* item : items) {
    if (!item || !item->ActiveInHierarchy()) continue;
    const bool takes = eng::GroupAlpha::InheritedInteractable(item);
    if (takes && !waiting) waiting = item;
    if (!takes && Covers(item, world)) early = item;
    if (takes && Covers(item, world)) return;  // a finger on the right one
  }
  if (!early) return;
  ++answers_;
  TapAnswer::ClaimPress();
  auto& tweens = e.System<eng::TweenEngine>();
  // Only the squash: an item still springing from the last one starts from where it rests.
  eng::Vec3 rest = early->LocalScale();
  if (const eng::Tween* squash = tweens.Running(early, eng::TweenProperty::LocalScale())) rest = squash->to;
  TapAnswer::Wobble(early, rest, wobble, 0.45f);
  TapAnswer::Play(sound);
  // Point from the waiting item at its place; one held over the target already needs no hand.
  if (!waiting || !target || !hand) return;
  const eng::Vec3 a = waiting->Position(), b = target->Position();
  if ((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) < kHeldThere * kHeldThere) return;
  ExtensionMethods::arrowhandAnim(hand, waiting, target, time);
}
