#pragma once
// A buffer of float audio in -1..1, interleaved when stereo, that sounds are mixed into.
#include <functional>
#include <vector>

namespace content {

inline constexpr int kSampleRate = 44100;

/// A sound as a function of the time since it started, in seconds.
using Voice = std::function<float(double)>;

class Clip {
 public:
  Clip(int channels, double seconds);

  int Channels() const { return channels_; }
  int Frames() const { return frames_; }
  double Seconds() const { return static_cast<double>(frames_) / kSampleRate; }
  float& At(int frame, int channel) { return data_[static_cast<std::size_t>(frame) * channels_ + channel]; }
  float At(int frame, int channel) const { return data_[static_cast<std::size_t>(frame) * channels_ + channel]; }
  const std::vector<float>& Samples() const { return data_; }

  /// Mixes `seconds` of a voice in from `start`, panned -1 (left) .. 1 (right). With
  /// `wrap`, whatever rings past the end comes back in at the start, which makes loops
  /// seamless; without it, it is cut.
  void Add(double start, double seconds, float gain, float pan, const Voice& voice, bool wrap);
  float Peak() const;
  /// Scales so that the loudest sample sits at `peakDb` dB below full scale.
  void Normalize(float peakDb);
  /// Short fades at both ends so a one-shot never starts or stops with a click.
  void FadeEdges(double inSeconds, double outSeconds);

 private:
  int channels_, frames_;
  std::vector<float> data_;
};

}  // namespace content
