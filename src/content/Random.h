#pragma once
// Fixed-seed randomness so that every build draws and plays exactly the same assets.
#include <cstdint>

namespace content {

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}

  std::uint32_t Next() {
    // xorshift32: tiny, fast and the same on every compiler.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  /// Uniform in [0, 1).
  float Unit() { return (Next() >> 8) * (1.f / 16777216.f); }
  /// Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

 private:
  std::uint32_t state_;
};

/// Smooth value noise in 0..1, repeating never, for wood grain and pastry mottling.
float ValueNoise(float x, float y, std::uint32_t seed);

}  // namespace content
