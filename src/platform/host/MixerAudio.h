#pragma once
// Makes the audio players audible through SDL_mixer: each player that plays gets a channel
// of its own, one-shots go to any free channel, and each clip's WAV file is loaded the first
// time it sounds. The players keep their own play state; this only follows it.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioSource.h"

struct Mix_Chunk;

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
};

}  // namespace eng
