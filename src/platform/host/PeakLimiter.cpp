/*
 * Turns interleaved float frames down in place so that none leaves above the ceiling. One
 * envelope, shared by the channels of a frame and kept between calls, follows the peaks, so a
 * stream can be passed in consecutive blocks.
 */
#include "platform/host/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

PeakLimiter::PeakLimiter(const Settings& settings)
    : s_(settings),
      releaseCoef_(
          static_cast<float>(std::exp(-1.0 / (std::max(settings.releaseSeconds, 1e-4f) * settings.sampleRate)))),
      holdFrames_(static_cast<int>(settings.holdSeconds * static_cast<float>(settings.sampleRate))) {
  s_.channels = std::max(1, s_.channels);
}

void PeakLimiter::Process(float* samples, size_t count) {
  const size_t channels = static_cast<size_t>(s_.channels);
  for (size_t f = 0; f + channels <= count; f += channels) {
    float peak = 0;
    for (size_t c = 0; c < channels; ++c) peak = std::max(peak, std::abs(samples[f + c]));
    peak *= s_.makeupGain;
    // The envelope never sits below this frame's peak, so gain * peak never passes the
    // ceiling: nothing is ever clipped.
    if (peak >= envelope_) {
      envelope_ = peak;
      holdLeft_ = holdFrames_;
    } else if (holdLeft_ > 0) {
      --holdLeft_;
    } else {
      envelope_ = std::max(peak, envelope_ * releaseCoef_);
    }
    // The envelope already includes the makeup gain, but the samples do not, so it is multiplied
    // in here. With makeup 1.0, ceiling 0.891 and envelope 1.782 the gain is 0.5.
    const float gain = s_.makeupGain * (envelope_ > s_.ceiling ? s_.ceiling / envelope_ : 1.0f);
    for (size_t c = 0; c < channels; ++c) samples[f + c] *= gain;
  }
}

float PeakLimiter::Gain() const { return envelope_ > s_.ceiling ? s_.ceiling / envelope_ : 1.0f; }

}  // namespace eng
