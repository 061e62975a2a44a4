#pragma once
// The engine's shared random generator: uniform integers in [0, n), seedable.
#include <cstdint>

namespace eng {

class Random {
 public:
  static void Seed(uint64_t seed);
  /// Uniform integer in [0, n); 0 when n <= 0.
  static int Range(int n);
  /// Uniform integer in [lo, hi), the usual engine form.
  static int Range(int lo, int hi) { return lo + Range(hi - lo); }
  /// Uniform float in [0, 1).
  static float Value();
};

}  // namespace eng
