#pragma once
// An audio backend that hears nothing and writes down what every player did, with the game
// time and the player's object path, so tests can assert on sound.
//   RecordingAudio rec;  world.engine.audio = &rec;
#include <string>
#include <vector>

#include "platform/services/AudioSource.h"

namespace testing_world {

struct AudioEvent {
  enum class Kind { Play, OneShot, Stop, Pause, UnPause, Volume, Mute };
  Kind kind;
  std::string player;  // object path of the player
  std::string clip;    // Play: the player's clip; OneShot: the one-shot clip
  float value = 0;     // Volume: the new volume; Mute: 1 muted, 0 audible
  double time = 0;     // game time, seconds
};

class RecordingAudio : public eng::AudioBackend {
 public:
  void Play(eng::AudioSource& s) override;
  void PlayOneShot(eng::AudioSource& s, const eng::AudioClip& c, float volumeScale) override;
  void Stop(eng::AudioSource& s) override;
  void Pause(eng::AudioSource& s) override;
  void UnPause(eng::AudioSource& s) override;
  void VolumeChanged(eng::AudioSource& s) override;
  void MuteChanged(eng::AudioSource& s) override;

  const std::vector<AudioEvent>& Events() const { return events_; }
  /// The events of one player (by object path), in order.
  std::vector<AudioEvent> Of(const std::string& player) const;
  /// How many events of this kind a player had.
  int Count(const std::string& player, AudioEvent::Kind kind) const;
  /// How many events of this kind any player had.
  int Count(AudioEvent::Kind kind) const;
  void Clear() { events_.clear(); }

 private:
  void Add(AudioEvent::Kind kind, eng::AudioSource& s, std::string clip, float value = 0);
  std::vector<AudioEvent> events_;
};

}  // namespace testing_world
