/*
 * Turns the audio backend's callbacks into a list of events that tests can query by player and
 * kind. All seven callbacks go through Add, which stamps the event with the player's object path
 * and the current engine's game time, so an engine has to be current when a sound call arrives.
 * Queries scan the list in order of arrival and match the path exactly.
 */
#include "support/RecordingAudio.h"

#include "platform/core/Engine.h"

namespace testing_world {

using Kind = AudioEvent::Kind;

void RecordingAudio::Add(Kind kind, eng::AudioSource& s, std::string clip, float value) {
  // Path and clip name are stored as strings, so an event stays readable after its player is
  // destroyed.
  events_.push_back({kind, s.gameObject->Path(), std::move(clip), value, eng::Engine::Current().time});
}

// A source with no clip is recorded under an empty name.
static std::string ClipName(const eng::AudioSource& s) { return s.clip ? s.clip->name : ""; }

void RecordingAudio::Play(eng::AudioSource& s) { Add(Kind::Play, s, ClipName(s)); }
void RecordingAudio::PlayOneShot(eng::AudioSource& s, const eng::AudioClip& c, float volumeScale) {
  Add(Kind::OneShot, s, c.name, volumeScale);
}
void RecordingAudio::Stop(eng::AudioSource& s) { Add(Kind::Stop, s, ClipName(s)); }
void RecordingAudio::Pause(eng::AudioSource& s) { Add(Kind::Pause, s, ClipName(s)); }
void RecordingAudio::UnPause(eng::AudioSource& s) { Add(Kind::UnPause, s, ClipName(s)); }
void RecordingAudio::VolumeChanged(eng::AudioSource& s) { Add(Kind::Volume, s, ClipName(s), s.volume()); }
void RecordingAudio::MuteChanged(eng::AudioSource& s) { Add(Kind::Mute, s, ClipName(s), s.mute() ? 1.0f : 0.0f); }

std::vector<AudioEvent> RecordingAudio::Of(const std::string& player) const {
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : events_)
    if (e.player == player) out.push_back(e);
  return out;
}

int RecordingAudio::Count(const std::string& player, Kind kind) const {
  int n = 0;
  for (const AudioEvent& e : events_) n += e.player == player && e.kind == kind;
  return n;
}

int RecordingAudio::Count(Kind kind) const {
  int n = 0;
  for (const AudioEvent& e : events_) n += e.kind == kind;
  return n;
}

}  // namespace testing_world
