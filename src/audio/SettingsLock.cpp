/*
 * Keeps a list of controls dimmed and not interactable until Unlock is called, and answers a press
 * on one of them with a wiggle and a click. Unlock and Lock set a single flag, which Apply carries
 * to the controls and to the padlock's two looks. Update locks again once the popup is closed,
 * looks for presses on shut controls and runs down the wiggle time that Nudge sets.
 */
#include "audio/SettingsLock.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/ui/GroupAlpha.h"

ENG_REGISTER(SettingsLock, "SettingsLock")

namespace {
constexpr float kShutAlpha = 0.45f;
constexpr double kWiggle = 0.4;  // seconds
}  // namespace

void SettingsLock::Reflect(eng::TypeBuilder<SettingsLock>& t) {
  t.Field("manager", &SettingsLock::manager).Field("controls", &SettingsLock::controls);
  t.Field("padlock", &SettingsLock::padlock)
      .Field("shutLook", &SettingsLock::shutLook)
      .Field("openLook", &SettingsLock::openLook);
  t.Method("Unlock", &SettingsLock::Unlock).Method("Lock", &SettingsLock::Lock).Method("Nudge", &SettingsLock::Nudge);
  t.Validate([](const SettingsLock& l, eng::LoadContext& ctx) {
    if (!l.manager) ctx.Error("manager is not set");
    for (size_t i = 0; i < l.controls.size(); ++i)
      if (!l.controls[i]) ctx.Error("controls[" + std::to_string(i) + "] is not set");
  });
}

void SettingsLock::Start() { Apply(); }

void SettingsLock::Unlock() {
  unlocked_ = true;
  Apply();
  if (SettingsManager* m = manager) m->BtnClickSnd();
}

void SettingsLock::Lock() {
  unlocked_ = false;
  Apply();
}

void SettingsLock::Nudge() {
  wiggle_ = kWiggle;
  if (SettingsManager* m = manager) m->BtnClickSnd();
}

void SettingsLock::Update() {
  const eng::Engine& engine = eng::Engine::Current();
  // The next child finds it shut again.
  if (unlocked_ && manager && !manager->IsSettingsOpen()) Lock();
  if (!unlocked_ && engine.input.PointerPressed()) {
    auto shut = [this](const eng::GameObject* o) {
      for (const eng::WeakRef& c : controls)
        if (c.Get() == o) return true;
      return false;
    };
    // The hit may be a child of a listed control, so its parents are searched too. The break
    // limits a press to one nudge.
    for (const eng::GameObject* o = engine.events->Raycast(engine.input.PressPosition()); o; o = o->Parent())
      if (shut(o)) {
        Nudge();
        break;
      }
  }
  if (eng::GameObject* p = padlock) {
    // Unscaled time keeps the wiggle independent of the game's clock. The sine's phase runs from
    // 0.4 * 40 = 16 radians down to 0, about two and a half swings, and the clamp at 0 leaves the
    // padlock upright.
    wiggle_ = std::max(0.0, wiggle_ - engine.unscaledDeltaTime);
    const float angle = wiggle_ > 0 ? 14 * std::sin(static_cast<float>(wiggle_) * 40) : 0;
    p->SetLocalRotation(eng::Quat::AboutZ(angle));
  }
}

void SettingsLock::Apply() {
  for (const eng::WeakRef& c : controls) {
    eng::GameObject* o = c.Get();
    if (!o) continue;
    auto* g = o->GetComponent<eng::GroupAlpha>();
    // Controls need no GroupAlpha of their own in the scene. Its alpha is overwritten both ways,
    // so an authored value is not restored.
    if (!g) g = o->AddComponent<eng::GroupAlpha>();
    g->interactable = unlocked_;
    g->alpha = unlocked_ ? 1 : kShutAlpha;
  }
  if (eng::GameObject* s = shutLook) s->SetActive(!unlocked_);
  if (eng::GameObject* o = openLook) o->SetActive(unlocked_);
}
