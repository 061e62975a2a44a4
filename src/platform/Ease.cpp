#include "platform/Ease.h"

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

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return EaseLinear(t);
    case Ease::Spring:
      return EaseSpring(t);
  }
  return EaseLinear(t);
}

}  // namespace eng
