#include "scene_flow/GrownUpFirst.h"

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/GroupAlpha.h"
#include "scene_flow/ParentsGate.h"

ENG_REGISTER(GrownUpFirst, "GrownUpFirst")

void GrownUpFirst::Start() {
  // The button hears its taps through here only.
  if (auto* b = gameObject->GetComponent<eng::Button>()) b->interactable = false;
}

void GrownUpFirst::OnPointerClick(const eng::PointerEvent&) {
  if (!eng::GroupAlpha::InheritedInteractable(gameObject)) return;
  ParentsGate* gate = ParentsGate::Current();
  if (!gate || !eng::Engine::Current().settings.ads.gateBeforeVideos) return Press();
  gate->Ask(eng::Callback(this, [this] { Press(); }));
}

void GrownUpFirst::Press() {
  if (auto* b = gameObject->GetComponent<eng::Button>(); b && b->enabled) b->onClick.Invoke();
}
