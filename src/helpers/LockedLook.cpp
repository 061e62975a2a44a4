/*
 * Update compares Locked with the look last applied and calls Look on a change. It then tests a
 * press against the image itself, because an item that takes no input cannot rely on click events
 * for its answer.
 */
#include "helpers/LockedLook.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/ui/GroupAlpha.h"

ENG_REGISTER(LockedLook, "LockedLook")

namespace {
constexpr float kDim = 0.55f;  // share of its colour a locked item keeps
}

bool LockedLook::Locked() const { return !eng::GroupAlpha::InheritedInteractable(gameObject); }

void LockedLook::Start() {
  // Taken before the first Look dims the image. Every look starts from this copy, so repeated
  // locking does not darken it further: a red of 0.8 always dims to 0.44.
  if (auto* img = gameObject->GetComponent<eng::Image>()) colour_ = img->color;
  Look(Locked());
}

void LockedLook::Update() {
  const bool locked = Locked();
  if (!shown_ || locked != lockedLook_) Look(locked);
  const eng::Engine& e = eng::Engine::Current();
  if (!locked || !e.input.PointerPressed()) return;
  auto* img = gameObject->GetComponent<eng::Image>();
  const eng::Vec2 at = e.input.PressPosition();
  if (!img || !img->Contains(eng::Camera::ScreenToWorld({at.x, at.y, 0}))) return;
  // A tap that something over it takes (its reward lock) is that thing's.
  for (const eng::GameObject* o = e.events->Raycast(at); o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->enabled && c->HandlesClick()) return;
  onLockedTap.Invoke();
}

void LockedLook::Look(bool locked) {
  shown_ = true, lockedLook_ = locked;
  if (auto* img = gameObject->GetComponent<eng::Image>())
    img->color = locked ? eng::Color{colour_.r * kDim, colour_.g * kDim, colour_.b * kDim, colour_.a * 0.8f} : colour_;
  if (eng::GameObject* p = padlock) p->SetActive(locked);
}
