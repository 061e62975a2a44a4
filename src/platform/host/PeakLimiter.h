#pragma once
// The master output's peak limiter: a gain stage that lifts the mix by `makeupGain` and
// lowers its gain wherever a sample would pass `ceiling`, so that many sounds at once never
// reach full scale (no clipped, buzzing samples), while a lone sound passes untouched. It
// looks at no future samples: the gain drops at once on a louder peak (the attack), holds
// for a moment so that a low tone's own cycles do not wobble it, then comes back smoothly
// (the release). A pure function of the samples, so it is tested without an audio device.
#include <cstddef>

namespace eng {

class PeakLimiter {
 public:
  struct Settings {
    int sampleRate = 44100;       // frames per second
    int channels = 2;             // interleaved samples per frame
    float makeupGain = 1.0f;      // applied to the input before limiting
    float ceiling = 0.891f;       // loudest output sample (full scale 1.0; 0.891 is -1 dBFS)
    float holdSeconds = 0.02f;    // the gain stays down this long after a peak
    float releaseSeconds = 0.3f;  // time constant of the gain's return afterwards
  };

  explicit PeakLimiter(const Settings& settings);

  /// Limits `count` interleaved float samples (full scale 1.0) in place; `count` is a whole
  /// number of frames.
  void Process(float* samples, size_t count);
  /// The gain applied to the last frame, 0..1 (1: not limiting), without the makeup gain.
  float Gain() const;

 private:
  Settings s_;
  float releaseCoef_;  // per-frame decay of the peak envelope
  int holdFrames_;
  float envelope_ = 0;  // the peak being held or released, after the makeup gain
  int holdLeft_ = 0;
};

}  // namespace eng
