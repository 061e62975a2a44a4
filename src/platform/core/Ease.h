#pragma once
// Ease curves of the tween engine: pure functions from progress to eased fraction.
namespace eng {

enum class Ease { Linear, Spring, Rub };

/// Eased fraction of progress `t` (clamped to [0, 1]); 0 at 0 and exactly 1 at 1.
float EaseLinear(float t);
/// A spring that shoots past the end, swings back and settles:
/// f(t) = 1 - (1 - t) * exp(-4 t) * cos(3.5 pi t). It never drops below 0, peaks near
/// 1.26 at t = 0.24, dips to 0.95 at 0.53 and is exactly 0 at 0 and exactly 1 at 1.
float EaseSpring(float t);
/// Reach, then rub: the first 30 % of the run eases out to 1 - kRubSweep, the rest sweeps
/// back and forth across the end, between 1 - kRubSweep and 1 + kRubSweep, in five strokes
/// and a half that come to rest exactly at 1 at t = 1. A pointing hand on this curve shows
/// "bring it here, then rub it to and fro".
float EaseRub(float t);
inline constexpr float kRubSweep = 0.12f;
/// The curve `ease` at progress `t`.
float Evaluate(Ease ease, float t);

}  // namespace eng
