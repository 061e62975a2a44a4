/*
 * Hashes lattice points into repeatable values and blends the four around a position into smooth
 * noise.
 */
#include "content/Random.h"

#include <cmath>

namespace content {

namespace {
float Hash(int x, int y, std::uint32_t seed) {
  // Unsigned arithmetic wraps, so negative coordinates and large products are well defined.
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFFFF) / 16777215.f;
}
}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed) {
  // Using floor rather than truncation keeps the fractions in range below zero: x = -0.25 gives
  // cell -1 and tx = 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed),
              d = Hash(ix + 1, iy + 1, seed);
  return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

}  // namespace content
