// Button clicks, plops, sparkles, the sizzle of the kadai and the music-kitchen toys.
#include <cmath>
#include <numbers>

#include "content/Random.h"
#include "content/Sounds.h"
#include "content/Voices.h"

namespace content {

using namespace voice;

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Filtered noise that loops without a seam: the filters run round the loop twice and
// only the second lap is kept, so their state at the end matches the start.
std::vector<float> LoopNoise(int frames, std::uint32_t seed, float lowHz, float highHz) {
  const float lowA = 1 - std::exp(static_cast<float>(-kTau * lowHz / kSampleRate));
  const float highA = 1 - std::exp(static_cast<float>(-kTau * highHz / kSampleRate));
  std::vector<float> out(frames);
  float lp1 = 0, lp2 = 0, hp = 0;
  for (int lap = 0; lap < 2; ++lap)
    for (int i = 0; i < frames; ++i) {
      lp1 += lowA * (Noise(static_cast<std::uint32_t>(i), seed) - lp1);
      lp2 += lowA * (lp1 - lp2);
      hp += highA * (lp2 - hp);
      out[i] = lp2 - hp;
    }
  return out;
}

Clip Click() {
  Clip c(1, 0.12);
  c.Add(
      0, 0.12, 1, 0,
      [](double t) {
        const double phase = 480 * t + 500 * 0.012 * (1 - std::exp(-t / 0.012));
        return static_cast<float>(std::sin(kTau * phase) * std::exp(-t / 0.028)) * Attack(t, 0.001);
      },
      false);
  c.Add(0, 0.02, 0.25f, 0, WoodBlock(2400), false);
  return c;
}

Clip SettingsClick() {
  Clip c(1, 0.2);
  c.Add(0, 0.15, 0.9f, 0, WoodBlock(1500), false);
  c.Add(0.05, 0.15, 0.7f, 0, WoodBlock(2250), false);
  return c;
}

Clip Drop() {
  Clip c(1, 0.38);
  c.Add(
      0, 0.38, 1, 0,
      [](double t) {
        // A bloop: the pitch rises as the bubble closes.
        const double phase = 240 * t + 460 * (t - 0.05 * (1 - std::exp(-t / 0.05)));
        return static_cast<float>(std::sin(kTau * phase) * std::exp(-t / 0.07)) * Attack(t, 0.003);
      },
      false);
  c.Add(
      0, 0.2, 0.5f, 0,
      [](double t) { return static_cast<float>(std::sin(kTau * 90 * t) * std::exp(-t / 0.05)) * Attack(t, 0.002); },
      false);
  return c;
}

Clip Reveal() {
  Clip c(2, 2.0);
  const float notes[] = {84, 88, 91, 96, 100, 103};
  for (int i = 0; i < 6; ++i) {
    const float hz = Hz(notes[i]);
    c.Add(i * 0.07, 1.6, 0.35f, (i % 2 ? 0.4f : -0.4f), FmBell(hz), false);
  }
  // A high airy swell under the arpeggio.
  const std::vector<float> air = LoopNoise(c.Frames(), 9, 9000, 4000);
  c.Add(
      0, 2.0, 0.25f, 0,
      [&air](double t) {
        const std::size_t i = std::min(air.size() - 1, static_cast<std::size_t>(t * kSampleRate));
        return air[i] * static_cast<float>(std::sin(std::numbers::pi * std::min(1.0, t / 1.6)));
      },
      false);
  for (float n : {72.f, 76.f, 79.f}) c.Add(0.35, 1.6, 0.12f, 0, Pad(Hz(n), 0.9), false);
  return c;
}

Clip LevelFinish() {
  Clip c(2, 2.4);
  const float run[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) {
    const float hz = Hz(run[i]);
    c.Add(i * 0.13, 0.8, 0.5f, -0.2f, Marimba(hz), false);
    c.Add(i * 0.13, 0.8, 0.2f, 0.3f, Glock(hz * 2), false);
  }
  for (float n : {72.f, 76.f, 79.f, 84.f}) {
    const float hz = Hz(n);
    c.Add(0.42, 1.9, 0.35f, (n - 78) / 10, Marimba(hz), false);
    c.Add(0.42, 1.9, 0.14f, 0, Pad(hz, 1.2), false);
  }
  c.Add(0.42, 1.9, 0.3f, 0.2f, Glock(Hz(96)), false);
  c.Add(0.42, 0.5, 0.5f, 0, Kick(), false);
  c.Add(
      0.42, 0.5, 0.5f, 0, [shaker = Shaker(4)](double t) { return shaker(t * 0.4); }, false);
  c.Add(0.42, 0.8, 0.3f, 0, Bass(Hz(48), 0.6), false);
  return c;
}

Clip Sparkle(const float* notes, int count, double gap, std::uint32_t seed) {
  Clip c(2, 0.7);
  Random rng(seed);
  for (int i = 0; i < count; ++i) {
    const float hz = Hz(notes[i]);
    c.Add(
        i * gap, 0.6, 0.5f, rng.Range(-0.6f, 0.6f),
        [glock = Glock(hz), bell = FmBell(hz)](double t) { return 0.6f * glock(t) + 0.4f * bell(t); }, false);
  }
  return c;
}

Clip IngredientLoop() {
  // Sizzling oil: a bright hiss that breathes, and crackles scattered round the loop.
  const double seconds = 4.0;
  Clip c(1, seconds);
  const std::vector<float> hiss = LoopNoise(c.Frames(), 21, 9000, 2500);
  for (int i = 0; i < c.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float breathe =
        0.75f + 0.15f * static_cast<float>(std::sin(kTau * t / seconds * 3) + 0.5 * std::sin(kTau * t / seconds * 7));
    c.At(i, 0) = hiss[i] * breathe;
  }
  Random rng(22);
  for (int i = 0; i < 90; ++i) {
    const double at = rng.Range(0, static_cast<float>(seconds));
    const float hz = rng.Range(1800, 5200), gain = rng.Range(0.15f, 0.6f);
    const std::uint32_t seed = rng.Next();
    c.Add(
        at, 0.03, gain, 0,
        [hz, seed](double t) {
          return (0.6f * static_cast<float>(std::sin(kTau * hz * t)) +
                  0.8f * Noise(static_cast<std::uint32_t>(t * kSampleRate), seed)) *
                 static_cast<float>(std::exp(-t / 0.004));
        },
        true);
  }
  return c;
}

Clip MixingLoop() {
  // A spoon going round a bowl twice a second: a soft swish, wet squelches and a tap.
  const double seconds = 3.0, stir = 0.5;
  Clip c(1, seconds);
  const std::vector<float> swish = LoopNoise(c.Frames(), 31, 1400, 250);
  for (int i = 0; i < c.Frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float sweep = static_cast<float>(0.35 + 0.65 * std::pow(std::sin(std::numbers::pi * t / stir), 2));
    c.At(i, 0) = 1.6f * swish[i] * sweep;
  }
  Random rng(32);
  for (int i = 0; i < 18; ++i) {
    const double at = rng.Range(0, static_cast<float>(seconds));
    const float hz = rng.Range(180, 420), gain = rng.Range(0.15f, 0.35f);
    c.Add(
        at, 0.12, gain, 0,
        [hz](double t) {
          const double phase = hz * t + hz * 1.5 * (t - 0.03 * (1 - std::exp(-t / 0.03)));
          return static_cast<float>(std::sin(kTau * phase) * std::exp(-t / 0.03)) * Attack(t, 0.003);
        },
        true);
  }
  for (int k = 0; k < 6; ++k) c.Add(k * stir + 0.4, 0.1, 0.12f, 0, WoodBlock(1100), true);
  return c;
}

// One knife stroke on the board, starting at `at` seconds.
void AddChop(Clip& c, double at, float gain) {
  c.Add(
      at, 0.3, gain, 0,
      [](double t) {
        const double phase = 85 * t + 120 * 0.02 * (1 - std::exp(-t / 0.02));
        return static_cast<float>(std::sin(kTau * phase) * std::exp(-t / 0.06)) * Attack(t, 0.001);
      },
      false);
  c.Add(
      at, 0.06, 0.55f * gain, 0, [hat = HiHat(41)](double t) { return hat(t * 0.5) * 2.f; }, false);
  c.Add(
      at + 0.004, 0.1, 0.4f * gain, 0,
      [](double t) {
        // Crunch of the vegetable: a short burst of darker noise.
        const auto i = static_cast<std::uint32_t>(t * kSampleRate);
        return (Noise(i, 42) + Noise(i + 1, 42) + Noise(i + 2, 42)) * 0.33f * static_cast<float>(std::exp(-t / 0.02));
      },
      false);
  c.Add(at, 0.08, 0.35f * gain, 0, WoodBlock(900), false);
}

Clip KnifeChop() {
  Clip c(1, 0.32);
  AddChop(c, 0, 1);
  return c;
}

// The shaping scene's cut: three strokes down the sheet, each where the knife animation
// touches the board (0.3, 0.7 and 1.1 s into its 1.5 s).
Clip KnifeCut() {
  Clip c(1, 1.42);
  AddChop(c, 0.3, 0.85f);
  AddChop(c, 0.7, 0.9f);
  AddChop(c, 1.1, 1);
  return c;
}

Clip PotBong() {
  // A big lidded pot: low and round, with a slow wobble of two close partials.
  Clip c(1, 1.8);
  c.Add(
      0, 1.8, 1, 0,
      Metal(170,
            {{1.f, 0.7f, 1.1f}, {1.012f, 0.5f, 1.f}, {2.32f, 0.35f, 0.5f}, {3.87f, 0.18f, 0.25f}, {5.6f, 0.08f, 0.1f}}),
      false);
  c.Add(0, 0.1, 0.4f, 0, Kick(), false);
  return c;
}

Clip PanDing() {
  Clip c(1, 1.4);
  c.Add(0, 1.4, 1, 0, Metal(784, {{1.f, 0.8f, 0.9f}, {2.41f, 0.4f, 0.45f}, {4.2f, 0.2f, 0.2f}, {6.4f, 0.08f, 0.1f}}),
        false);
  return c;
}

Clip SpoonTick() {
  Clip c(1, 0.15);
  c.Add(
      0, 0.15, 1, 0, [low = WoodBlock(1750), high = WoodBlock(3400)](double t) { return low(t) + 0.3f * high(t); },
      false);
  return c;
}

Clip DrumLoop() {
  // Two bars of a friendly beat at 110 bpm; everything rings round the loop end.
  const double beat = 60.0 / 110;
  Clip c(2, beat * 8);
  for (int b = 0; b < 8; ++b) {
    if (b % 2 == 0) c.Add(b * beat, 0.5, 0.9f, 0, Kick(), true);
    if (b % 2 == 1) c.Add(b * beat, 0.4, 0.6f, 0.1f, Snare(51), true);
    for (int h = 0; h < 2; ++h) c.Add((b + h * 0.5) * beat, 0.15, h ? 0.18f : 0.28f, 0.35f, HiHat(52), true);
    for (int q = 0; q < 4; ++q) c.Add((b + q * 0.25) * beat, 0.15, q % 2 ? 0.1f : 0.06f, -0.4f, Shaker(53), true);
  }
  c.Add(6.5 * beat, 0.5, 0.6f, 0, Kick(), true);
  // A little tom fill to lead back round.
  const float toms[] = {220, 180, 150};
  for (int i = 0; i < 3; ++i)
    c.Add((7 + i / 3.0) * beat, 0.3, 0.5f, -0.3f + 0.3f * i,
          [hz = toms[i]](double t) {
            return static_cast<float>(std::sin(kTau * (hz * 0.7 * t + hz * 0.3 * 0.05 * (1 - std::exp(-t / 0.05)))) *
                                      std::exp(-t / 0.12)) *
                   Attack(t, 0.001);
          },
          true);
  return c;
}

// A soft glide for an item going back to its place: a gentle falling whistle, and a small
// wooden tap as it lands.
Clip SlideBack() {
  Clip c(1, 0.3);
  constexpr double kLength = 0.2;
  c.Add(
      0, kLength, 0.3f, 0,
      [](double t) {
        const double tau = 0.08, from = 720, to = 380;
        const double phase = to * t + (from - to) * tau * (1 - std::exp(-t / tau));
        const double swell = std::sin(std::numbers::pi * t / kLength);
        return static_cast<float>(std::sin(kTau * phase) * swell * swell);
      },
      false);
  c.Add(0.18, 0.1, 0.35f, 0, WoodBlock(1700), false);
  return c;
}

// "Not yet": two soft hums, the second lower, like a gentle "uh-uh".
Clip NotYetHum() {
  Clip c(1, 0.42);
  constexpr double kNote = 0.15;
  for (auto [at, hz] : {std::pair{0.0, 520.0}, std::pair{0.2, 415.0}})
    c.Add(
        at, kNote, 0.5f, 0,
        [hz](double t) {
          const double swell = std::sin(std::numbers::pi * t / kNote);
          return static_cast<float>((std::sin(kTau * hz * t) + 0.25 * std::sin(kTau * 2 * hz * t)) * swell * swell);
        },
        false);
  return c;
}

}  // namespace

std::vector<SoundDef> EffectSounds() {
  static const float sparkle1[] = {100, 107};
  static const float sparkle2[] = {103, 100, 96};
  return {
      {"click", false, Click},
      {"settings_click", false, SettingsClick},
      {"drop", false, Drop},
      {"reveal", false, Reveal},
      {"level_finish", false, LevelFinish},
      {"sparkle1", false, [] { return Sparkle(sparkle1, 2, 0.06, 61); }},
      {"sparkle2", false, [] { return Sparkle(sparkle2, 3, 0.05, 62); }},
      {"ingredient_loop", true, IngredientLoop, -6},
      {"mixing_loop", true, MixingLoop, -3},
      {"knife_chop", false, KnifeChop},
      {"knife_cut", false, KnifeCut},
      {"pot_bong", false, PotBong},
      {"pan_ding", false, PanDing},
      {"spoon_tick", false, SpoonTick},
      {"drum_loop", true, DrumLoop, -2},
      {"slide_back", false, SlideBack, -7},  // a miss is answered softly, under a good drop
      {"not_yet", false, NotYetHum, -4},
  };
}

}  // namespace content
