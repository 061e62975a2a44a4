#include "helpers/PickUpFeel.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/TweenEngine.h"

ENG_REGISTER(PickUpFeel, "PickUpFeel")

namespace {
constexpr float kGlideFrom = 0.3f;  // world units: closer than that, the item just lands
}  // namespace

void PickUpFeel::OnBeginDrag(const eng::PointerEvent&) {
  eng::Engine& e = eng::Engine::Current();
  if (gliding_) {
    e.System<eng::TweenEngine>().StopAll(gameObject);
    gameObject->SetPosition(home_);
    gliding_ = false;
  }
  if (ended_) gameObject->SetLocalScale(restScale_);  // grabbed again in the frame it was let go
  ended_ = false;
  held_ = true;
  restScale_ = gameObject->LocalScale();
  gameObject->SetLocalScale(restScale_ * grow);
}

void PickUpFeel::OnEndDrag(const eng::PointerEvent& e) {
  if (!held_) return;
  held_ = false;
  ended_ = true;
  // Back to its own size now, in case the step hides it for good as it lands (no update
  // would come to do it); the next update sets the exact scale it had.
  gameObject->SetLocalScale(gameObject->LocalScale() * (1 / grow));
  endFrame_ = eng::Engine::Current().frameCount;
  dropAt_ = {e.world.x, e.world.y, gameObject->Position().z};
}

void PickUpFeel::Update() {
  eng::Engine& e = eng::Engine::Current();
  // The glide is over once its tween has put the item home, not at its end time: updates come
  // before the tweens in a frame, and after a long frame (a busy phone) the item can still be
  // far from home when the time is up.
  if (gliding_ && e.time >= glideEnd_ &&
      !e.System<eng::TweenEngine>().Running(gameObject, eng::TweenProperty::WorldPosition()))
    gliding_ = false;
  if (!ended_) return;
  // Pointer events come before the frame's updates: the step has put the item back by now.
  ended_ = false;
  gameObject->SetLocalScale(restScale_);
  if (e.frameCount != endFrame_) return;  // hidden when it was let go: it was used up
  home_ = gameObject->Position();
  if (std::hypot(home_.x - dropAt_.x, home_.y - dropAt_.y) < kGlideFrom || glideSeconds <= 0) return;
  gameObject->SetPosition(dropAt_);
  eng::TweenRequest r;
  r.property = &eng::TweenProperty::WorldPosition();
  r.to = home_;
  r.duration = glideSeconds;
  e.System<eng::TweenEngine>().Start(gameObject, r);
  gliding_ = true;
  glideEnd_ = e.time + glideSeconds;
  if (sound && AudioManager::instance && AudioManager::instance->specialSrc2)
    AudioManager::instance->specialSrc2->PlayOneShot(sound);
}
