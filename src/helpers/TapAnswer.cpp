#include "helpers/TapAnswer.h"

#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/TweenEngine.h"

ENG_REGISTER(TapAnswer, "TapAnswer")

void TapAnswer::Awake() { rest_ = gameObject->LocalScale(); }

void TapAnswer::Wobble(eng::GameObject* obj, eng::Vec3 rest, float amount, float seconds) {
  if (!obj || amount <= 0) return;
  obj->SetLocalScale(rest * (1 + amount));
  eng::TweenRequest r;
  r.property = &eng::TweenProperty::LocalScale();
  r.to = rest;
  r.duration = seconds;
  r.ease = eng::Ease::Spring;
  eng::Engine::Current().System<eng::TweenEngine>().Start(obj, r);
}

void TapAnswer::Play(const eng::AudioClip* clip) {
  if (clip && AudioManager::instance && AudioManager::instance->specialSrc2)
    AudioManager::instance->specialSrc2->PlayOneShot(clip);
}

namespace {
// The press a "not yet" answered: where it went down, in which engine, at what game time.
struct Claim {
  const eng::Engine* engine = nullptr;
  eng::Vec2 at{};
  double time = -1;
} claim;
}  // namespace

void TapAnswer::ClaimPress() {
  eng::Engine& e = eng::Engine::Current();
  claim = {&e, e.input.PressPosition(), e.time};
}

bool TapAnswer::PressClaimed() {
  const eng::Engine& e = eng::Engine::Current();
  const eng::Vec2 at = e.input.PressPosition();
  // A tap is a moment: a claim older than that belongs to an earlier press at the same spot.
  constexpr double kTapSeconds = 1.5;
  return claim.engine == &e && claim.time <= e.time && e.time - claim.time < kTapSeconds && at.x == claim.at.x &&
         at.y == claim.at.y;
}

void TapAnswer::OnPointerClick(const eng::PointerEvent&) {
  if (PressClaimed()) return;
  ++answers_;
  Wobble(gameObject, rest_, wobble, seconds);
  Play(sound);
  if (auto* sparkle = gameObject->GetComponent<eng::ParticleEmitter>(); sparkle && sparkles > 0)
    sparkle->Emit(sparkles);
}
