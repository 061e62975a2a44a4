#pragma once
// Audio player: clip, volume, loop, mute, play, pause, stop and play-once over the current
// sound. It keeps its own play state from the engine's real-time clock, so tests are exact;
// the audio backend only makes it audible.
#include <vector>

#include "platform/core/Reflection.h"

namespace eng {

class AudioSource;

/// What makes players audible (SDL_mixer), or records them (tests). Default: nothing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(AudioSource&) {}
  virtual void PlayOneShot(AudioSource&, const AudioClip&, float /*volumeScale*/) {}
  virtual void Stop(AudioSource&) {}
  virtual void Pause(AudioSource&) {}
  virtual void UnPause(AudioSource&) {}
  /// Volume, mute or loop changed.
  virtual void Changed(AudioSource&) {}
  /// Which of them changed, for backends that care (tests); both report Changed by default.
  virtual void VolumeChanged(AudioSource& s) { Changed(s); }
  virtual void MuteChanged(AudioSource& s) { Changed(s); }
  virtual void Gone(AudioSource&) {}
};

class AudioSource : public Component {
  ENG_COMPONENT(AudioSource)
 public:
  const AudioClip* clip = nullptr;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void setVolume(float v);
  bool mute() const { return mute_; }
  void setMute(bool m);
  bool loop() const { return loop_; }
  void setLoop(bool l);

  /// Starts the clip from the beginning; a paused player resumes instead.
  void Play();
  /// Plays `c` once, mixed over whatever this player is playing.
  void PlayOneShot(const AudioClip* c, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  /// True while the clip (or a one-shot) is sounding; muted players still "play".
  bool isPlaying() const;
  /// Seconds into the current clip.
  float time() const;

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip).Field("volume", &AudioSource::volume_).Field("loop", &AudioSource::loop_);
    t.Field("mute", &AudioSource::mute_).Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop).Method("Pause", &AudioSource::Pause);
  }

 private:
  double Now() const;
  float volume_ = 1;
  bool mute_ = false, loop_ = false;
  bool playing_ = false, paused_ = false;
  double startedAt_ = 0, pausedAt_ = 0;
  std::vector<double> oneShotEnds_;
};

}  // namespace eng
