#include "helpers/TutorialHand.h"

#include "helpers/ExtensionMethodsTweens.h"
#include "platform/Prefs.h"

ENG_REGISTER(TutorialHand, "TutorialHand")

bool TutorialHand::TutorialOn() { return eng::Prefs::Store().GetInt("MiniTutor", 1) == 1; }

// From creation, hidden objects included: a hand authored hidden is caught the first time a
// step shows it.
void TutorialHand::Awake() { eng::Engine::Current().System<TutorialHandSystem>().hands.push_back(this); }

void TutorialHand::OnDestroy() { std::erase(eng::Engine::Current().System<TutorialHandSystem>().hands, this); }

void TutorialHandSystem::Advance(double, double) {
  const eng::Engine& e = eng::Engine::Current();
  if (e.input.PointerHeld() || e.input.PointerPressed()) lastTouch_ = e.time;
  if (hands.empty() || TutorialHand::TutorialOn()) return;
  if (e.time - lastTouch_ >= kPatientHelp) return;  // a child who sits still gets help anyway
  // The same stop-and-hide the steps use when the player drags, so a step that shows the
  // hand again later finds it as it would after a drag.
  for (TutorialHand* h : hands)
    if (h->gameObject->ActiveSelf()) ExtensionMethods::HideHand(h->gameObject);
}
