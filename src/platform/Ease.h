#pragma once
// Ease curves of the tween engine: pure functions from progress to eased fraction.
namespace eng {

enum class Ease { Linear, Spring };

/// Eased fraction of progress `t` (clamped to [0, 1]); 0 at 0 and exactly 1 at 1.
float EaseLinear(float t);
/// A spring that shoots past the end, swings back and settles:
/// f(t) = 1 - (1 - t) * exp(-4 t) * cos(3.5 pi t). It never drops below 0, peaks near
/// 1.26 at t = 0.24, dips to 0.95 at 0.53 and is exactly 0 at 0 and exactly 1 at 1.
float EaseSpring(float t);
/// The curve `ease` at progress `t`.
float Evaluate(Ease ease, float t);

}  // namespace eng
