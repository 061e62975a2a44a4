#include "app/Monkey.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"

namespace app {

double Monkey::NextPause() const {
  // A child pokes in bursts and lulls: the pauses of a steady random process (exponential,
  // so the taps come at `rate_` per second on average).
  const double u = std::min(0.999999, static_cast<double>(eng::Random::InputValue()));
  return -std::log(1.0 - u) / rate_;
}

eng::Vec2 Monkey::RandomPoint(const eng::Engine& engine) const {
  const float x = eng::Random::InputValue() * static_cast<float>(engine.screenWidth);
  const float y = eng::Random::InputValue() * static_cast<float>(engine.screenHeight);
  return {x, y};
}

void Monkey::BeforeFrame(eng::Engine& engine, bool pointerFree) {
  eng::Input& in = engine.input;
  if (step_ < 0) {
    if (due_ < 0) due_ = engine.time + NextPause();
    if (engine.time + 1e-9 < due_ || !pointerFree) return;
    drag_ = eng::Random::InputValue() < kDragShare;
    from_ = RandomPoint(engine);
    to_ = drag_ ? RandomPoint(engine) : from_;
    (drag_ ? drags_ : taps_)++;
    // The next pause counts from the start of this gesture, so the rate holds whatever the
    // gestures last; one that falls due during this gesture waits for its end.
    due_ = engine.time + NextPause();
    in.MovePointer(from_);
    in.PressPointer();
    step_ = 1;
    return;
  }
  if (drag_ && step_ <= kDragFrames) {
    const float t = static_cast<float>(step_) / kDragFrames;
    in.MovePointer({from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t});
    ++step_;
    return;
  }
  in.ReleasePointer();
  step_ = -1;
}

}  // namespace app
