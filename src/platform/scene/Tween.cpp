#include "platform/scene/Tween.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace eng {

namespace {
// The same slack as timed self-calls: float durations against a double clock.
constexpr double kDueSlack = 1e-6;

Vec3 ReadPosition(const GameObject& o) { return o.Position(); }
void WritePosition(GameObject& o, Vec3 v) { o.SetPosition(v); }
Vec3 ReadScale(const GameObject& o) { return o.LocalScale(); }
void WriteScale(GameObject& o, Vec3 v) { o.SetLocalScale(v); }
}  // namespace

const TweenProperty& TweenProperty::WorldPosition() {
  static const TweenProperty p{"move", &ReadPosition, &WritePosition};
  return p;
}

const TweenProperty& TweenProperty::LocalScale() {
  static const TweenProperty p{"scale", &ReadScale, &WriteScale};
  return p;
}

const TweenProperty& TweenProperty::PlainValue() {
  static const TweenProperty p{"value", nullptr, nullptr};
  return p;
}

bool Tween::Done(double elapsed) const { return loop == LoopMode::None && elapsed + kDueSlack >= duration; }

float Tween::Progress(double elapsed) const {
  // A run of no length sits at its end: nothing to divide by, nothing to repeat.
  if (duration <= 0) return 1;
  if (elapsed <= 0) return 0;
  const double runs = elapsed / duration;
  switch (loop) {
    case LoopMode::None:
      return runs >= 1 ? 1.0f : static_cast<float>(runs);
    case LoopMode::Loop:
      return static_cast<float>(runs - std::floor(runs));
    case LoopMode::PingPong: {
      const double phase = std::fmod(runs, 2.0);
      return static_cast<float>(phase <= 1 ? phase : 2 - phase);
    }
  }
  return 1;
}

Vec3 Tween::ValueAt(double elapsed) const {
  if (Done(elapsed)) return to;
  return Vec3::Lerp(from, to, Evaluate(ease, Progress(elapsed)));
}

}  // namespace eng
