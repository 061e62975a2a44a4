#pragma once
// Makes the audio players audible through SDL_mixer: each player that plays gets a channel
// of its own, one-shots go to any free channel, and each clip's WAV file is loaded the first
// time it sounds. Long clips (music) are streamed from their file instead of being held in
// memory, one at a time. The players keep their own play state; this only follows it.
//
// Loudness: the mix is summed in float with every player at kHeadroom of its volume, and
// the master output goes through a peak limiter, so however many sounds a child sets off at
// once the output never clips.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host/PeakLimiter.h"
#include "platform/services/AudioSource.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class MixerAudio : public AudioBackend {
 public:
  MixerAudio() = default;
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// Opens the audio device (44.1 kHz stereo, float samples) with the master limiter on its
  /// output; false with `error` set when there is none.
  bool Open(std::string& error);

  /// Players are mixed at this share of their volume (-6 dB), so that sounds that overlap
  /// add up with room to spare before the master limiter.
  static constexpr float kHeadroom = 0.5f;
  /// The mixer volume (0..128) of a player at `level` (0..1), headroom included.
  static int ChannelVolume(float level);
  /// The master limiter of a device of `sampleRate` Hz and `channels`: it lifts the mix by
  /// +3 dB (a lone sound plays 3 dB under its volume) and holds every peak under -1 dBFS.
  static PeakLimiter::Settings MasterLimiter(int sampleRate, int channels);

  /// While on (in the browser, until the files fetched after the first picture are in), a
  /// clip whose file is not there yet is no fault: it stays silent, unlogged, and is tried
  /// again the next time it sounds.
  void SetFilesArriving(bool on) { arriving_ = on; }
  /// The files are in: the players that waited for theirs and are still playing start, music
  /// from where the player's clock is, loops from their start.
  void FilesArrived();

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
  /// The file is still on its way (SetFilesArriving).
  bool StillArriving(const std::string& file) const;
  /// `s` could not start for a file still on its way: FilesArrived starts it.
  void Wait(AudioSource& s);
  void StopWaiting(const AudioSource& s);
  int ChannelOf(const AudioSource& s) const;
  int FreeChannel();
  void HaltOneShots(const AudioSource& s);
  static int Volume(const AudioSource& s, float scale);
  /// SDL_mixer's post-mix hook (audio thread): the limiter over the finished float mix.
  static void MasterOutput(void* self, unsigned char* stream, int len);

  bool open_ = false;
  std::optional<PeakLimiter> limiter_;  // touched by the audio thread only once it is set
  std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;
  // Per mixer channel: the player that owns it, and the player whose one-shot sounds there.
  std::vector<const AudioSource*> owner_, oneShot_;
  std::vector<float> oneShotScale_;  // each one-shot's own volume scale, for mute and unmute
  std::vector<char> looping_;        // whether the channel was started looping
  _Mix_Music* music_ = nullptr;      // the one streamed clip
  const AudioClip* musicClip_ = nullptr;
  const AudioSource* musicOwner_ = nullptr;  // the player it sounds for, if any
  bool arriving_ = false;
  std::vector<AudioSource*> waiting_;  // players that could not start for a file on its way
};

}  // namespace eng
