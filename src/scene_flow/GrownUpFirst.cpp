/*
 * Takes the taps meant for a Button and invokes its onClick itself, at once or from the callback
 * given to the parents' gate.
 */
#include "scene_flow/GrownUpFirst.h"

#include "platform/core/Engine.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/services/Settings.h"
#include "scene_flow/ParentsGate.h"

ENG_REGISTER(GrownUpFirst, "GrownUpFirst")

void GrownUpFirst::Start() {
  // The button hears its taps through here only.
  if (auto* b = gameObject->GetComponent<eng::Button>()) b->interactable = false;
}

void GrownUpFirst::OnPointerClick(const eng::PointerEvent&) {
  // Start cleared the button's own flag, so the tap is judged by the inherited one.
  if (!eng::GroupAlpha::InheritedInteractable(gameObject)) return;
  ParentsGate* gate = ParentsGate::Current();
  if (!gate || !eng::Engine::Current().settings.ads.gateBeforeVideos) return Press();
  gate->Ask(eng::Callback(this, [this] { Press(); }));
}

void GrownUpFirst::Press() {
  if (auto* b = gameObject->GetComponent<eng::Button>(); b && b->enabled) b->onClick.Invoke();
}
