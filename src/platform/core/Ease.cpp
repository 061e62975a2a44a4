#include "platform/core/Ease.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
// Decay and angular speed of the spring: about one and three quarter swings in the run:
// a lively first overshoot a quarter of the way, the second one already under one percent.
constexpr float kSpringDecay = 4.0f;
constexpr float kSpringSwing = 3.5f * kPi;
}  // namespace

float EaseLinear(float t) { return std::clamp(t, 0.0f, 1.0f); }

float EaseSpring(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The (1 - t) factor pins the end: the swing term is exactly 0 at t = 1, whatever the
  // rounding of exp and cos.
  return 1.0f - (1.0f - t) * std::exp(-kSpringDecay * t) * std::cos(kSpringSwing * t);
}

float EaseRub(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kReach = 0.3f;
  if (t < kReach) {
    const float s = t / kReach;
    return (1.0f - kRubSweep) * s * s * (3.0f - 2.0f * s);
  }
  if (t >= 1.0f) return 1.0f;
  // Five strokes and a half: cos runs from 1 (the near side) to 0 (the middle) at the end.
  const float u = (t - kReach) / (1.0f - kReach);
  return 1.0f - kRubSweep * std::cos(5.5f * kPi * u);
}

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return EaseLinear(t);
    case Ease::Spring:
      return EaseSpring(t);
    case Ease::Rub:
      return EaseRub(t);
  }
  return EaseLinear(t);
}

}  // namespace eng
