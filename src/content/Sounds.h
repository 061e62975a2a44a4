#pragma once
// The catalogue of synthesised sounds and the writer of sounds/*.wav and sounds.json.
#include <functional>
#include <string>
#include <vector>

#include "content/Clip.h"

namespace content {

inline constexpr float kPeakDb = -1.2f;  // a little under -1 dBFS, leaving room for rounding

struct SoundDef {
  std::string name;
  bool loop = false;
  std::function<Clip()> make;
  /// Peak level in dB relative to the others; beds like the sizzle sit lower so that
  /// they never drown the music.
  float levelDb = 0;
};

std::vector<SoundDef> EffectSounds();
std::vector<SoundDef> MusicSounds();
std::vector<SoundDef> TreatSounds();
std::vector<SoundDef> AllSounds();

/// Renders a sound and makes it ready to ship: normalised to kPeakDb plus its level, and
/// one-shots faded at the ends.
Clip Finish(const SoundDef& def);
/// Writes every sound into dir/sounds/ and the index dir/sounds.json; false on a failed write.
bool WriteSounds(const std::string& dir);

}  // namespace content
