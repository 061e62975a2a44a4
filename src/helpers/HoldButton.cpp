/*
 * Update runs the whole hold: a press that lands on the button sets holding_, frames add unscaled
 * time to held_, and the hold ends in either onHeld or onTap. Under decides by raycast whether the
 * pointer is on the button, and ShowRing copies the state to the ring.
 */
#include "helpers/HoldButton.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/ui/GroupAlpha.h"

ENG_REGISTER(HoldButton, "HoldButton")

void HoldButton::Reflect(eng::TypeBuilder<HoldButton>& t) {
  t.Field("holdSeconds", &HoldButton::holdSeconds).Field("ring", &HoldButton::ring);
  t.Field("onHeld", &HoldButton::onHeld).Field("onTap", &HoldButton::onTap);
  t.Validate([](const HoldButton& b, eng::LoadContext& ctx) {
    if (!(b.holdSeconds >= 0.5f && b.holdSeconds <= 10)) ctx.Error("holdSeconds must be 0.5 to 10 seconds");
  });
}

float HoldButton::Progress() const { return holding_ ? static_cast<float>(std::min(1.0, held_ / holdSeconds)) : 0.0f; }

bool HoldButton::Under(eng::Vec2 screen) const {
  if (!eng::GroupAlpha::InheritedInteractable(gameObject)) return false;
  // The hit may be a child of the button, so the search climbs its parents.
  for (const eng::GameObject* o = eng::Engine::Current().events->Raycast(screen); o; o = o->Parent())
    if (o == gameObject) return true;
  return false;
}

void HoldButton::Start() { ShowRing(); }

void HoldButton::Update() {
  const eng::Engine& engine = eng::Engine::Current();
  const eng::Input& in = engine.input;
  if (in.PointerPressed()) {
    holding_ = Under(in.PressPosition());
    held_ = 0;
  }
  if (holding_) {
    const bool stays = in.PointerHeld() && Under(in.Pointer());
    if (stays) held_ += engine.unscaledDeltaTime;
    // The tiny allowance completes a hold whose summed frame times round just below holdSeconds.
    if (stays && held_ + 1e-9 >= holdSeconds) {
      // Cleared before the event, so handlers see Holding() false and the next frame cannot fire
      // again.
      holding_ = false;
      ShowRing();
      onHeld.Invoke();
      return;
    }
    if (!stays) {
      // Let go, or slid off: nothing happens but the answer to the touch.
      holding_ = false;
      onTap.Invoke();
    }
  }
  ShowRing();
}

void HoldButton::ShowRing() {
  eng::Image* r = ring;
  if (!r) return;
  r->fillAmount = Progress();
  r->gameObject->SetActive(holding_);
}
