#include "helpers/CustomButton.h"

#include <cmath>

#include "platform/core/Engine.h"

ENG_REGISTER(CustomButton, "CustomButton")

void CustomButton::Update() {
  canvasGrp = gameObject->GetComponent<eng::GroupAlpha>();
  isEnabled = canvasGrp == nullptr || canvasGrp->interactable;
  if (!Pulsate || isClicked || !isEnabled) return;
  // The phase is a float product; the cosine and the amplitude are done in double and the
  // swing is rounded back to float before it is added, so every button pulses alike.
  const float phase = eng::Time::realtimeSinceStartup() * speed;
  const float p = static_cast<float>(std::cos(static_cast<double>(phase)) * static_cast<double>(pulseScale));
  gameObject->SetLocalScale({startScale.x + p, startScale.y + p, startScale.z + p});
}

void CustomButton::OnPointerClick(const eng::PointerEvent&) {
  if (OnClick.GetPersistentEventCount() > 0) OnClick.Invoke();
}
