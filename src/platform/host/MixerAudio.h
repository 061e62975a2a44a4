#pragma once
// Makes the audio players audible through SDL_mixer: each player that plays gets a channel
// of its own, one-shots go to any free channel, and each clip's WAV file is loaded the first
// time it sounds. Long clips (music) are streamed from their file instead of being held in
// memory, one at a time. The players keep their own play state; this only follows it.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioSource.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class MixerAudio : public AudioBackend {
 public:
  MixerAudio() = default;
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// Opens the audio device (44.1 kHz stereo); false with `error` set when there is none.
  bool Open(std::string& error);

  void Play(AudioSource& s) override;
  void PlayOneShot(AudioSource& s, const AudioClip& c, float volumeScale) override;
  void Stop(AudioSource& s) override;
  void Pause(AudioSource& s) override;
  void UnPause(AudioSource& s) override;
  void Changed(AudioSource& s) override;
  void Gone(AudioSource& s) override;

 private:
  /// Clips at least this long are streamed (seconds).
  static constexpr float kStreamSeconds = 8.0f;
  static bool Streamed(const AudioClip& c) { return c.seconds >= kStreamSeconds && !c.file.empty(); }
  /// Streams `s`'s clip, from `at` seconds in.
  void PlayStream(AudioSource& s, float at);
  /// Stops the stream when it sounds for `s`.
  void HaltStream(const AudioSource& s);
  Mix_Chunk* Chunk(const AudioClip& c);
  int ChannelOf(const AudioSource& s) const;
  int FreeChannel();
  void HaltOneShots(const AudioSource& s);
  static int Volume(const AudioSource& s, float scale);

  bool open_ = false;
  std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;
  // Per mixer channel: the player that owns it, and the player whose one-shot sounds there.
  std::vector<const AudioSource*> owner_, oneShot_;
  std::vector<float> oneShotScale_;  // each one-shot's own volume scale, for mute and unmute
  std::vector<char> looping_;        // whether the channel was started looping
  _Mix_Music* music_ = nullptr;      // the one streamed clip
  const AudioClip* musicClip_ = nullptr;
  const AudioSource* musicOwner_ = nullptr;  // the player it sounds for, if any
};

}  // namespace eng
