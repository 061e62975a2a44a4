#pragma once
// The engine's shared random generator: uniform integers in [0, n), seedable.
//
// One seed (the --seed flag) drives three streams: the game's own draws, the effects' draws
// (particles) and the child simulator's taps. The effects keep a stream of their own so that
// how many particles a frame happened to emit never shifts the game's random arrays, and the
// simulated child one so that its taps depend on the seed alone; all repeat under one seed.
#include <cstdint>

namespace eng {

class Random {
 public:
  /// Seeds both streams.
  static void Seed(uint64_t seed);
  /// Uniform integer in [0, n); 0 when n <= 0.
  static int Range(int n);
  /// Uniform integer in [lo, hi), the usual engine form.
  static int Range(int lo, int hi) { return lo + Range(hi - lo); }
  /// Uniform float in [0, 1).
  static float Value();
  /// Uniform float in [0, 1) from the effects' stream (particles).
  static float EffectValue();
  /// Uniform float in [0, 1) from the child simulator's stream (random taps and drags).
  static float InputValue();
};

}  // namespace eng
