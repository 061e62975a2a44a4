#pragma once
// The instruments. Each makes a Voice for one note: a pure function of the time since the
// note began, so a note can be rendered anywhere in a clip (and wrapped round a loop)
// with no state to carry.
#include <cstdint>
#include <vector>

#include "content/Clip.h"

namespace content::voice {

/// MIDI note number to Hz (69 = A4 = 440 Hz).
float Hz(float midi);
/// Repeatable white noise in -1..1 for sample index i.
float Noise(std::uint32_t i, std::uint32_t seed);
/// sin(2 pi x) from a table: the synth spends most of its time here.
float SinCycles(double x);

/// Soft attack so no note starts with a click.
float Attack(double t, double seconds);
/// Gentle release after a held note's length.
float Release(double t, double length, double seconds);

Voice Marimba(float hz);
/// Glockenspiel / music box: bright inharmonic partials, long ring.
Voice Glock(float hz);
/// Frequency-modulated bell with a shimmer that fades as it rings.
Voice FmBell(float hz);
Voice Bass(float hz, double length);
/// Warm sustained chord tone, slowly swelling in and out.
Voice Pad(float hz, double length);
Voice Kick();
Voice Snare(std::uint32_t seed);
Voice HiHat(std::uint32_t seed);
Voice Shaker(std::uint32_t seed);
Voice WoodBlock(float hz);

/// One partial of a struck metal vessel.
struct Partial {
  float ratio, gain, decay;
};
/// A struck pot or pan: inharmonic partials, each with its own decay.
Voice Metal(float hz, std::vector<Partial> partials);

}  // namespace content::voice
