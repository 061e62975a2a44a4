#include "helpers/TutorialHand.h"

#include "helpers/ExtensionMethodsTweens.h"
#include "platform/core/Input.h"
#include "platform/scene/TweenEngine.h"
#include "platform/scene/ui/Popup.h"
#include "platform/services/Prefs.h"

ENG_REGISTER(TutorialHand, "TutorialHand")

bool TutorialHand::TutorialOn() { return eng::Prefs::Store().GetInt("MiniTutor", 1) == 1; }

// From creation, hidden objects included: a hand authored hidden is caught the first time a
// step shows it.
void TutorialHand::Awake() { eng::Engine::Current().System<TutorialHandSystem>().hands.push_back(this); }

void TutorialHand::OnDestroy() { std::erase(eng::Engine::Current().System<TutorialHandSystem>().hands, this); }

bool TutorialHandSystem::Paused(const eng::GameObject* hand) {
  for (const TutorialHand* h : eng::Engine::Current().System<TutorialHandSystem>().hands)
    if (h->gameObject == hand) return h->pausedByPopup;
  return false;
}

void TutorialHandSystem::Advance(double, double) {
  const eng::Engine& e = eng::Engine::Current();
  if (e.input.PointerHeld() || e.input.PointerPressed()) lastTouch_ = e.time;
  if (hands.empty()) return;
  // A child who sits still gets help anyway, the tutorial off or not.
  if (!TutorialHand::TutorialOn() && e.time - lastTouch_ < kPatientHelp) {
    // The same stop-and-hide the steps use when the player drags, so a step that shows the
    // hand again later finds it as it would after a drag.
    for (TutorialHand* h : hands) {
      h->pausedByPopup = false;
      if (h->gameObject->ActiveSelf()) ExtensionMethods::HideHand(h->gameObject);
    }
    return;
  }
  const bool popup = eng::Popup::AnyOpen();
  auto& tweens = eng::Engine::Current().System<eng::TweenEngine>();
  for (TutorialHand* h : hands) {
    eng::GameObject* o = h->gameObject;
    if (popup && o->ActiveSelf()) {
      o->SetActive(false);  // its loop runs on out of sight
      h->pausedByPopup = true;
    } else if (!popup && h->pausedByPopup) {
      h->pausedByPopup = false;
      // A hand that was stopped meanwhile stays hidden, as HideHand left it.
      if (tweens.CountOn(o) > 0) o->SetActive(true);
    }
  }
}
