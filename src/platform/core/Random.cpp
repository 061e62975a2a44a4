#include "platform/core/Random.h"

namespace eng {

namespace {
constexpr uint64_t kGamma = 0x9E3779B97F4A7C15ull;
// Sets the effects' stream far from the game's on splitmix64's one long cycle.
constexpr uint64_t kEffectsApart = 0xD1B54A32D192ED03ull;
constexpr uint64_t kInputApart = 0x8CB92BA72F3D8DD7ull;

uint64_t state = kGamma;
uint64_t effects = kGamma ^ kEffectsApart;
uint64_t input = kGamma ^ kInputApart;

// splitmix64: small, fast and good enough for a children's game.
uint64_t Next(uint64_t& s) {
  uint64_t z = (s += kGamma);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float Unit(uint64_t r) { return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24); }
}  // namespace

void Random::Seed(uint64_t seed) {
  state = seed;
  effects = seed ^ kEffectsApart;
  input = seed ^ kInputApart;
}

int Random::Range(int n) {
  if (n <= 0) return 0;
  // Rejection sampling keeps every value equally likely.
  const uint64_t bound = static_cast<uint64_t>(n);
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t r;
  do r = Next(state);
  while (r >= limit);
  return static_cast<int>(r % bound);
}

float Random::Value() { return Unit(Next(state)); }

float Random::EffectValue() { return Unit(Next(effects)); }

float Random::InputValue() { return Unit(Next(input)); }

}  // namespace eng
