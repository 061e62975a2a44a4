/*
 * Mixes voices into one float buffer, then levels it and softens its ends. Add only sums, so
 * overlapping sounds can pass full scale until Normalize rescales the whole clip. FadeEdges only
 * lowers samples, so running it after Normalize cannot raise the peak.
 */
#include "content/Clip.h"

#include <algorithm>
#include <cmath>

namespace content {

Clip::Clip(int channels, double seconds)
    : channels_(channels),
      frames_(static_cast<int>(std::lround(seconds * kSampleRate))),
      data_(static_cast<std::size_t>(frames_) * channels, 0.f) {}

void Clip::Add(double start, double seconds, float gain, float pan, const Voice& voice, bool wrap) {
  // Equal-power panning keeps a sound equally loud wherever it sits.
  const float angle = (std::clamp(pan, -1.f, 1.f) + 1) * 0.785398f;  // 0 .. pi/2
  // A mono clip ignores pan and takes the full gain; a centred voice in stereo gets about 0.707 on
  // each side.
  const float left = channels_ == 1 ? 1.f : std::cos(angle), right = std::sin(angle);
  const long first = std::lround(start * kSampleRate);
  const long count = std::lround(seconds * kSampleRate);
  for (long i = 0; i < count; ++i) {
    long frame = first + i;
    // The second modulo handles a negative start: in a clip of 100 frames, frame -3 becomes 97.
    if (wrap)
      frame = ((frame % frames_) + frames_) % frames_;
    else if (frame < 0 || frame >= frames_)
      continue;
    const float s = gain * voice(static_cast<double>(i) / kSampleRate);
    if (channels_ == 1) {
      At(static_cast<int>(frame), 0) += s;
    } else {
      At(static_cast<int>(frame), 0) += s * left;
      At(static_cast<int>(frame), 1) += s * right;
    }
  }
}

float Clip::Peak() const {
  float peak = 0;
  for (float s : data_) peak = std::max(peak, std::abs(s));
  return peak;
}

void Clip::Normalize(float peakDb) {
  const float peak = Peak();
  // Silence stays as it is, since its zero peak cannot be a divisor.
  if (peak <= 0) return;
  const float k = std::pow(10.f, peakDb / 20.f) / peak;
  for (float& s : data_) s *= k;
}

void Clip::FadeEdges(double inSeconds, double outSeconds) {
  const int in = std::min(frames_, static_cast<int>(inSeconds * kSampleRate));
  const int out = std::min(frames_, static_cast<int>(outSeconds * kSampleRate));
  for (int f = 0; f < in; ++f)
    for (int c = 0; c < channels_; ++c) At(f, c) *= static_cast<float>(f) / in;
  // Counts back from the end: the last frame is multiplied by 0.
  for (int f = 0; f < out; ++f)
    for (int c = 0; c < channels_; ++c) At(frames_ - 1 - f, c) *= static_cast<float>(f) / out;
}

}  // namespace content
