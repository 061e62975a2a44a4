#pragma once
// Hears the game headless: a sound backend that mixes the players in software the way the
// audible one does (each player at MixerAudio::kHeadroom of its volume, with the mixer's
// volume steps, through the same master limiter) and keeps the finished stereo mix, so a
// run can be written to a WAV file (`--audio-out FILE`) and measured. It follows the
// players' play state exactly as the engine clock moves it: Render is called once a frame.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host/PeakLimiter.h"
#include "platform/services/AudioSource.h"

namespace eng {

class CaptureAudio : public AudioBackend {
 public:
  static constexpr int kRate = 44100;

  CaptureAudio();

  /// Mixes the next `seconds` of sound (a frame's worth) onto the end of the capture.
  void Render(double seconds);
  /// The captured mix: interleaved stereo float samples, after the limiter.
  const std::vector<float>& Samples() const { return out_; }
  /// Samples whose size reached full scale before they were stored (none, with the limiter).
  long Clipped() const { return clipped_; }
  /// Writes the capture as a 16-bit stereo WAV file; false with `error` set on failure.
  bool Write(const std::string& path, std::string& error) const;

  void Play(AudioSource& s) override;
  void PlayOneShot(AudioSource& s, const AudioClip& c, float volumeScale) override;
  void Stop(AudioSource& s) override;
  void Pause(AudioSource& s) override;
  void UnPause(AudioSource& s) override;
  void Gone(AudioSource& s) override;

 private:
  struct Pcm {
    int channels = 1;
    std::vector<float> samples;  // interleaved
    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
  };
  struct Voice {
    const AudioSource* owner = nullptr;
    const Pcm* pcm = nullptr;
    size_t frame = 0;
    bool loop = false, oneShot = false, paused = false;
    float scale = 1;
  };
  /// The clip's samples, read from its WAV file the first time (nullptr when unreadable).
  const Pcm* Load(const AudioClip& c);
  void Drop(const AudioSource& s, bool oneShotsToo);

  std::unordered_map<const AudioClip*, std::unique_ptr<Pcm>> pcm_;
  std::vector<Voice> voices_;
  std::vector<float> out_;
  PeakLimiter limiter_;
  double owed_ = 0;  // frames not yet rendered (the fraction of a frame's step)
  long clipped_ = 0;
};

}  // namespace eng
