/*
 * Builds the sound of single notes and drum hits as functions of the seconds since the note began.
 * Each instrument works out what depends on pitch once, captures it by value, and returns a
 * closure that shapes sines or noise with envelopes. Sines are counted in cycles, not radians, and
 * go through one shared table, while noise is a hash of the sample index. Nothing is remembered
 * between calls, so samples can be asked for in any order.
 */
#include "content/Voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content::voice {

namespace {
constexpr double kTau = 2 * std::numbers::pi;
float Sine(double hz, double t) { return SinCycles(hz * t); }
float Decay(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }
std::uint32_t Index(double t) { return static_cast<std::uint32_t>(t * kSampleRate); }
}  // namespace

float Hz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

float Noise(std::uint32_t i, std::uint32_t seed) {
  // The added constant matters when i and seed are both 0: a hash of 0 would stay 0 through every
  // step below and come out as -1.
  std::uint32_t h = i * 0x9E3779B1u ^ (seed * 0x85EBCA77u + 0x165667B1u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFF) / 8388607.5f - 1.f;
}

float SinCycles(double x) {
  // 4096 steps with linear interpolation: errors near -130 dB, far below 16-bit noise.
  constexpr int kSize = 4096;
  // The extra last entry gives step 4095 a right-hand neighbour to interpolate towards.
  static const std::array<float, kSize + 1> table = [] {
    std::array<float, kSize + 1> t{};
    for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(kTau * i / kSize));
    return t;
  }();
  const double pos = (x - std::floor(x)) * kSize;
  const int i = static_cast<int>(pos);
  const float f = static_cast<float>(pos - i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

float Attack(double t, double seconds) { return t >= seconds ? 1.f : static_cast<float>(t / seconds); }

float Release(double t, double length, double seconds) {
  if (t <= length) return 1.f;
  return t >= length + seconds ? 0.f : static_cast<float>(1 - (t - length) / seconds);
}

Voice Marimba(float hz) {
  // A wooden bar: the fundamental, its strong fourth overtone, and a soft mallet knock.
  const double ring = 0.45 * std::pow(440.0 / hz, 0.35);
  // True for the lower notes, below about 1739 Hz, whose 9.2 partial stays under 16000 Hz and so
  // well below half the sample rate.
  const bool high = hz * 9.2 < 16000;
  return [=](double t) {
    float s = Sine(hz, t) * Decay(t, ring) + 0.22f * Sine(hz * 3.93, t) * Decay(t, ring * 0.18);
    if (high && t < 0.1) s += 0.05f * Sine(hz * 9.2, t) * Decay(t, 0.02);
    if (t < 0.03) s += 0.08f * Noise(Index(t), 3) * Decay(t, 0.004);
    return s * Attack(t, 0.002);
  };
}

Voice Glock(float hz) {
  return [=](double t) {
    const float ratios[] = {1.f, 2.76f, 5.40f, 8.93f};
    const float gains[] = {1.f, 0.32f, 0.12f, 0.05f};
    const double decays[] = {1.1, 0.4, 0.16, 0.07};
    float s = 0;
    for (int i = 0; i < 4; ++i)
      if (hz * ratios[i] < 18000 && t < decays[i] * 12) s += gains[i] * Sine(hz * ratios[i], t) * Decay(t, decays[i]);
    return s * Attack(t, 0.0015);
  };
}

// Depth shrinks as pitch rises: 1000 Hz is clamped to 2.2, 2000 Hz gets 14000 / 7000 - 1 = 1, and
// from about 3556 Hz it is 0, a plain sine.
Voice FmBell(float hz) {
  // Less modulation on high notes so no sideband folds back above the Nyquist limit.
  const double depth = std::clamp((16000.0 - hz) / (3.5 * hz) - 1.0, 0.0, 2.2);
  return [=](double t) {
    const double index = depth * std::exp(-t / 0.25);
    const double mod = index * SinCycles(hz * 3.5 * t) / kTau;
    return SinCycles(hz * t + mod) * Decay(t, 0.7) * Attack(t, 0.002);
  };
}

Voice Bass(float hz, double length) {
  return [=](double t) {
    const float tone =
        Sine(hz, t) + 0.25f * Sine(2 * hz, t) * Decay(t, 0.15) + 0.08f * Sine(3 * hz, t) * Decay(t, 0.08);
    return tone * Decay(t, 0.7) * Attack(t, 0.006) * Release(t, length, 0.08);
  };
}

Voice Pad(float hz, double length) {
  // Soft harmonics, the fundamental doubled slightly out of tune for warmth.
  return [=](double t) {
    float s = Sine(hz * 1.0015, t) + Sine(hz * 0.9985, t + 0.013);
    for (int n = 2; n <= 4; ++n) s += 2.f / static_cast<float>(n * n) * Sine(hz * n, t);
    const float swell = static_cast<float>(std::min(1.0, t / 0.3));
    return 0.5f * s * swell * Release(t, length, 0.45);
  };
}

Voice Kick() {
  return [](double t) {
    // Pitch falls quickly from a knock to a soft thump.
    const double phase = 50 * t + 90 * 0.035 * (1 - std::exp(-t / 0.035));
    return SinCycles(phase) * Decay(t, 0.16) * Attack(t, 0.001);
  };
}

Voice Snare(std::uint32_t seed) {
  return [=](double t) {
    const std::uint32_t i = Index(t);
    // Subtracting part of the previous noise sample weakens the low frequencies. At index 0, i - 1
    // wraps to the largest value, which Noise hashes like any other.
    const float rattle = 0.6f * (Noise(i, seed) - 0.6f * Noise(i - 1, seed));
    return (rattle * Decay(t, 0.07) + 0.5f * Sine(190, t) * Decay(t, 0.04)) * Attack(t, 0.001);
  };
}

Voice HiHat(std::uint32_t seed) {
  return [=](double t) {
    const std::uint32_t i = Index(t);
    return (Noise(i, seed) - Noise(i - 1, seed)) * 0.5f * Decay(t, 0.025) * Attack(t, 0.0005);
  };
}

Voice Shaker(std::uint32_t seed) {
  return [=](double t) {
    const std::uint32_t i = Index(t);
    const float grains = Noise(i, seed) - Noise(i - 1, seed);
    return 0.5f * grains * static_cast<float>(std::min(1.0, t / 0.012)) * Decay(t, 0.035);
  };
}

Voice WoodBlock(float hz) {
  return [=](double t) {
    return (Sine(hz, t) + 0.4f * Sine(hz * 2.6, t) * Decay(t, 0.01)) * Decay(t, 0.03) * Attack(t, 0.0005);
  };
}

// The closure keeps its own copy of the partials, so the voice can outlive the caller's list; an
// empty list gives silence.
Voice Metal(float hz, std::vector<Partial> partials) {
  return [=](double t) {
    float s = 0;
    for (const Partial& p : partials) s += p.gain * Sine(hz * p.ratio, t) * Decay(t, p.decay);
    return s * Attack(t, 0.0008);
  };
}

}  // namespace content::voice
