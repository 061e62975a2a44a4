// The tasting: the crunch of a bite into fried pastry and a happy hummed "mm-mmm".
#include <cmath>
#include <numbers>

#include "content/Random.h"
#include "content/Sounds.h"
#include "content/Voices.h"

namespace content {

using namespace voice;

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// One crackle of breaking pastry: a short burst of bright noise with a woody knock under it.
Voice Crackle(std::uint32_t seed, float bright) {
  return [seed, bright, lp = 0.f, hp = 0.f, last = -1.0](double t) mutable {
    if (t < last) lp = hp = 0;  // a new render starts from rest
    last = t;
    const float n = Noise(static_cast<std::uint32_t>(t * kSampleRate), seed);
    lp += 0.55f * (n - lp);
    hp += 0.12f * (lp - hp);
    const float hiss = (lp - hp) * bright;
    const float knock = static_cast<float>(std::sin(kTau * 180 * t)) * 0.5f;
    return (hiss + knock * static_cast<float>(std::exp(-t / 0.01))) * static_cast<float>(std::exp(-t / 0.025)) *
           Attack(t, 0.0008);
  };
}

Clip Crunch() {
  Clip c(1, 0.5);
  // Uneven cracks, loud first, as the teeth go through the crust.
  const double at[] = {0, 0.035, 0.06, 0.11, 0.15, 0.21, 0.26, 0.33};
  const float gain[] = {1, 0.7f, 0.85f, 0.55f, 0.6f, 0.4f, 0.35f, 0.2f};
  for (int i = 0; i < 8; ++i) c.Add(at[i], 0.12, gain[i], 0, Crackle(70 + i, 1.4f - 0.08f * i), false);
  return c;
}

// A small happy voice humming with its mouth full: nasal (mostly the low harmonics), two
// notes, the second higher and longer, with a little wobble.
Voice Hum(float fromHz, float toHz, double length) {
  return [=](double t) {
    const double k = std::min(1.0, t / length);
    const double hz = fromHz + (toHz - fromHz) * (k * k * (3 - 2 * k));
    const double vibrato = 0.012 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.15);
    const double phase = hz * t * (1 + vibrato);
    const float gains[] = {1.f, 0.45f, 0.18f, 0.08f, 0.03f};
    float s = 0;
    for (int h = 0; h < 5; ++h) s += gains[h] * SinCycles(phase * (h + 1));
    const double swell = std::sin(std::numbers::pi * std::min(1.0, t / length));
    return s * static_cast<float>(std::pow(swell, 0.6)) * Attack(t, 0.03);
  };
}

Clip Yum() {
  Clip c(2, 1.05);
  c.Add(0, 0.3, 0.8f, -0.05f, Hum(330, 360, 0.3), false);
  c.Add(0.34, 0.62, 1.f, 0.05f, Hum(392, 494, 0.62), false);
  c.Add(0.82, 0.23, 0.25f, 0.3f, Glock(Hz(91)), false);
  return c;
}

}  // namespace

std::vector<SoundDef> TreatSounds() {
  return {
      {"crunch", false, Crunch},
      {"yum", false, Yum},
  };
}

}  // namespace content
