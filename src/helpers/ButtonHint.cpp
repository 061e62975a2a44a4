#include "helpers/ButtonHint.h"

#include "helpers/TutorialHand.h"
#include "platform/core/Engine.h"
#include "platform/scene/TweenEngine.h"
#include "platform/scene/ui/Popup.h"

ENG_REGISTER(ButtonHint, "ButtonHint")

namespace {
// Where each tap starts, from the button's middle: the hand comes up from below right.
constexpr eng::Vec3 kTapFrom{0.45f, -0.55f, 0};
}  // namespace

void ButtonHint::Update() {
  eng::GameObject* h = hand;
  if (!h || !TutorialHand::TutorialOn() || eng::Popup::AnyOpen() || TutorialHandSystem::Paused(h)) return;
  eng::GameObject* shown = nullptr;
  for (eng::GameObject* b : buttons)
    if (b && b->ActiveInHierarchy()) {
      shown = b;
      break;
    }
  if (!shown) {
    pointed_ = nullptr;
    return;
  }
  auto& tweens = eng::Engine::Current().System<eng::TweenEngine>();
  // Once pointing, keep at it; start again if something else took the hand meanwhile.
  if (shown == pointed_ && h->ActiveInHierarchy() && tweens.CountOn(h) > 0) return;
  pointed_ = shown;
  const eng::Vec3 at = shown->Position();
  tweens.StopAll(h);
  h->SetActive(true);
  h->SetPosition(at + kTapFrom);
  eng::TweenRequest r;
  r.to = at;
  r.duration = time;
  r.loop = eng::LoopMode::Loop;
  tweens.Start(h, r);
}
