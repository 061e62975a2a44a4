#include "platform/Random.h"

namespace eng {

namespace {
// splitmix64: small, fast and good enough for a children's game.
uint64_t state = 0x9E3779B97F4A7C15ull;
uint64_t Next() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) { state = seed; }

int Random::Range(int n) {
  if (n <= 0) return 0;
  // Rejection sampling keeps every value equally likely.
  const uint64_t bound = static_cast<uint64_t>(n);
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(r % bound);
}

float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

}  // namespace eng
