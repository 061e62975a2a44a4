/*
 * Works out play state and position from timestamps on the engine's real-time clock, and passes
 * the player's calls on to the backend. Nothing clears playing_ when a clip runs out, so isPlaying
 * and time compare the clock with startedAt_ instead.
 */
#include "platform/services/AudioSource.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace eng {

ENG_REGISTER(AudioSource, "AudioSource")

static AudioBackend& Backend() {
  // Used when the engine has no backend, so callers need no null check.
  static AudioBackend none;
  AudioBackend* b = Engine::Current().audio;
  return b ? *b : none;
}

double AudioSource::Now() const { return Engine::Current().realtime; }

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  Backend().VolumeChanged(*this);
}
void AudioSource::setMute(bool m) {
  mute_ = m;
  Backend().MuteChanged(*this);
}
void AudioSource::setLoop(bool l) {
  loop_ = l;
  Backend().Changed(*this);
}

void AudioSource::Play() {
  if (paused_) return UnPause();  // a paused player resumes where it stopped
  if (!clip) return;
  playing_ = true;
  paused_ = false;
  startedAt_ = Now();
  Backend().Play(*this);
}

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
  if (!c) return;
  // Ended one-shots are pruned here; isPlaying merely skips them.
  std::erase_if(oneShotEnds_, [now = Now()](double end) { return end <= now; });
  oneShotEnds_.push_back(Now() + c->seconds);
  Backend().PlayOneShot(*this, *c, volumeScale);
}

void AudioSource::Stop() {
  playing_ = paused_ = false;
  oneShotEnds_.clear();
  Backend().Stop(*this);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  pausedAt_ = Now();
  Backend().Pause(*this);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Moves the start by the length of the pause: started at 10, paused at 12 and resumed at 15
  // gives 13, so time() continues from 2.
  startedAt_ += Now() - pausedAt_;
  Backend().UnPause(*this);
}

float AudioSource::time() const {
  if (!playing_ || !clip) return 0;
  const double t = (paused_ ? pausedAt_ : Now()) - startedAt_;
  // A 3-second looping clip reads 1 after 7 seconds; a zero length must not reach fmod, which
  // would return NaN.
  if (loop_ && clip->seconds > 0) return static_cast<float>(std::fmod(t, static_cast<double>(clip->seconds)));
  return static_cast<float>(std::min<double>(t, clip->seconds));
}

bool AudioSource::isPlaying() const {
  const double now = Now();
  // One-shots count even while the clip is paused or missing.
  for (double end : oneShotEnds_)
    if (end > now) return true;
  if (!playing_ || paused_ || !clip) return false;
  return loop_ || now - startedAt_ < clip->seconds;
}

void AudioSource::Awake() {
  // A player whose object was already removed at creation (a duplicate of a kept object)
  // stays silent.
  if (playOnAwake && !gameObject->IsDestroyed()) Play();
}

void AudioSource::OnDestroy() { Backend().Gone(*this); }

}  // namespace eng
