/*
 * Show starts the clock in shown_, and Update advances it until the time is up.
 */
#include "helpers/HoldHint.h"

#include <algorithm>

#include "platform/core/Engine.h"

ENG_REGISTER(HoldHint, "HoldHint")

void HoldHint::Show() {
  // Only a hidden hint has its full scale: Show during a press would otherwise store the shrunken
  // size.
  if (shown_ < 0) scale_ = gameObject->LocalScale();
  shown_ = 0;
  gameObject->SetActive(true);
}

void HoldHint::Update() {
  if (shown_ < 0) return;
  shown_ += eng::Engine::Current().unscaledDeltaTime;
  if (shown_ >= seconds) {
    shown_ = -1;
    gameObject->SetLocalScale(scale_);
    gameObject->SetActive(false);
    return;
  }
  // Down in the first fifth, then held there: a press that stays.
  const float press = std::min(1.0f, static_cast<float>(shown_ / (0.2 * seconds)));
  gameObject->SetLocalScale(scale_ * (1.0f - 0.15f * press));
}
