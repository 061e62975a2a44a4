/*
 * Update looks through the running tweens for the hand's position loop and restarts it on the Rub
 * curve when its ends match the tool and the surface.
 */
#include "helpers/RubHint.h"

#include "platform/core/Engine.h"
#include "platform/scene/TweenEngine.h"

ENG_REGISTER(RubHint, "RubHint")

namespace {
constexpr float kSamePlace = 0.05f;  // world units: the loop starts on the tool and ends on the surface

bool Near(eng::Vec3 a, eng::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < kSamePlace * kSamePlace;
}
}  // namespace

void RubHint::Update() {
  eng::GameObject* h = hand;
  if (!h || !tool || !surface || !h->ActiveInHierarchy()) return;
  auto& tweens = eng::Engine::Current().System<eng::TweenEngine>();
  for (const eng::Tween& t : tweens.All()) {
    if (t.dead || t.key != h || t.loop != eng::LoopMode::Loop || t.property != &eng::TweenProperty::WorldPosition())
      continue;
    // A loop already on the Rub curve is left alone, or it would restart every frame.
    if (t.ease == eng::Ease::Rub || !Near(t.from, tool->Position()) || !Near(t.to, surface->Position())) return;
    eng::TweenRequest r;
    r.to = t.to;
    r.duration = seconds;
    r.ease = eng::Ease::Rub;
    r.loop = eng::LoopMode::Loop;
    // The hand may be partway along, so it goes back to the loop's start first.
    h->SetPosition(t.from);
    tweens.Start(h, r);  // replaces the straight loop
    return;
  }
}
