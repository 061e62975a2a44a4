#include "platform/host/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace eng {

namespace {
constexpr int kFirstChannels = 16, kMaxChannels = 64;
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [clip, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return error = SDL_GetError(), false;
  // Float samples: a sum above full scale survives until the limiter brings it down.
  if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may have taken another rate or channel count (never another sample format).
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format == AUDIO_F32SYS) {
    limiter_.emplace(MasterLimiter(rate, channels));
    Mix_SetPostMix(&MixerAudio::MasterOutput, this);
  } else {
    Log::Write("Audio: the device mixes in format " + std::to_string(format) + ", not float: no master limiter");
  }
  Mix_AllocateChannels(kFirstChannels);
  owner_.assign(kFirstChannels, nullptr);
  oneShot_.assign(kFirstChannels, nullptr);
  oneShotScale_.assign(kFirstChannels, 1.0f);
  looping_.assign(kFirstChannels, 0);
  open_ = true;
  return true;
}

Mix_Chunk* MixerAudio::Chunk(const AudioClip& c) {
  auto it = chunks_.find(&c);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = c.file.empty() ? nullptr : Mix_LoadWAV(c.file.c_str());
  if (!chunk && StillArriving(c.file)) return nullptr;  // tried again once it is in
  if (!chunk) Log::Write("Sound '" + c.name + "' cannot be loaded from " + c.file + ": " + Mix_GetError());
  chunks_.emplace(&c, chunk);  // a failure is remembered, so it is logged once
  return chunk;
}

bool MixerAudio::StillArriving(const std::string& file) const {
  struct stat st {};
  return arriving_ && !file.empty() && stat(file.c_str(), &st) != 0;
}

void MixerAudio::Wait(AudioSource& s) {
  if (std::find(waiting_.begin(), waiting_.end(), &s) == waiting_.end()) waiting_.push_back(&s);
}

void MixerAudio::StopWaiting(const AudioSource& s) {
  waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), &s), waiting_.end());
}

void MixerAudio::FilesArrived() {
  arriving_ = false;
  std::vector<AudioSource*> waited;
  waited.swap(waiting_);
  for (AudioSource* s : waited) {
    if (!open_ || !s->clip || !s->isPlaying()) continue;  // its moment has passed
    if (Streamed(*s->clip))
      PlayStream(*s, s->time());
    else if (s->loop())
      Play(*s);
  }
}

int MixerAudio::ChannelVolume(float level) {
  return static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * kHeadroom * MIX_MAX_VOLUME));
}

PeakLimiter::Settings MixerAudio::MasterLimiter(int sampleRate, int channels) {
  PeakLimiter::Settings s;
  s.sampleRate = sampleRate;
  s.channels = channels;
  s.makeupGain = 1.4125f;  // +3 dB
  s.ceiling = 0.891f;      // -1 dBFS
  return s;
}

int MixerAudio::Volume(const AudioSource& s, float scale) { return s.mute() ? 0 : ChannelVolume(s.volume() * scale); }

void MixerAudio::MasterOutput(void* self, unsigned char* stream, int len) {
  auto* mixer = static_cast<MixerAudio*>(self);
  mixer->limiter_->Process(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / sizeof(float));
}

int MixerAudio::ChannelOf(const AudioSource& s) const {
  for (size_t i = 0; i < owner_.size(); ++i)
    if (owner_[i] == &s) return static_cast<int>(i);
  return -1;
}

int MixerAudio::FreeChannel() {
  for (size_t i = 0; i < owner_.size(); ++i)
    if (!owner_[i] && !Mix_Playing(static_cast<int>(i))) {
      oneShot_[i] = nullptr;
      return static_cast<int>(i);
    }
  if (owner_.size() >= kMaxChannels) return -1;
  const int first = static_cast<int>(owner_.size());
  const int grown = std::min<int>(kMaxChannels, first * 2);
  Mix_AllocateChannels(grown);
  owner_.resize(grown, nullptr);
  oneShot_.resize(grown, nullptr);
  oneShotScale_.resize(grown, 1.0f);
  looping_.resize(grown, 0);
  return first;
}

void MixerAudio::HaltStream(const AudioSource& s) {
  if (musicOwner_ != &s) return;
  Mix_HaltMusic();
  musicOwner_ = nullptr;
}

void MixerAudio::PlayStream(AudioSource& s, float at) {
  if (music_ && musicClip_ != s.clip) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  if (!music_) {
    music_ = Mix_LoadMUS(s.clip->file.c_str());
    musicClip_ = s.clip;
    if (!music_ && StillArriving(s.clip->file)) {
      musicClip_ = nullptr;
      return Wait(s);
    }
    if (!music_) {
      Log::Write("Music '" + s.clip->name + "' cannot be streamed from " + s.clip->file + ": " + Mix_GetError());
      musicClip_ = nullptr;
      return;
    }
  }
  musicOwner_ = &s;
  Mix_VolumeMusic(Volume(s, 1));
  Mix_PlayMusic(music_, s.loop() ? -1 : 1);
  if (at > 0) Mix_SetMusicPosition(at);
}

void MixerAudio::Play(AudioSource& s) {
  if (!open_ || !s.clip) return;
  if (Streamed(*s.clip)) {
    if (const int ch = ChannelOf(s); ch >= 0) Mix_HaltChannel(ch);
    return PlayStream(s, 0);
  }
  HaltStream(s);
  Mix_Chunk* chunk = Chunk(*s.clip);
  if (!chunk) {
    // (A loop is often made one just after its start: whether it waits is decided on arrival.)
    if (StillArriving(s.clip->file)) Wait(s);
    return;
  }
  int ch = ChannelOf(s);
  if (ch < 0) {
    ch = FreeChannel();
    if (ch < 0) return;
    owner_[ch] = &s;
  }
  Mix_Volume(ch, Volume(s, 1));
  Mix_PlayChannel(ch, chunk, s.loop() ? -1 : 0);
  looping_[ch] = s.loop();
}

void MixerAudio::PlayOneShot(AudioSource& s, const AudioClip& c, float volumeScale) {
  if (!open_) return;
  Mix_Chunk* chunk = Chunk(c);
  if (!chunk) return;
  const int ch = FreeChannel();
  if (ch < 0) return;  // every channel busy: this one is dropped rather than cutting another
  oneShot_[ch] = &s;
  oneShotScale_[ch] = volumeScale;
  Mix_Volume(ch, Volume(s, volumeScale));
  Mix_PlayChannel(ch, chunk, 0);
}

void MixerAudio::HaltOneShots(const AudioSource& s) {
  for (size_t i = 0; i < oneShot_.size(); ++i)
    if (oneShot_[i] == &s) {
      Mix_HaltChannel(static_cast<int>(i));
      oneShot_[i] = nullptr;
    }
}

void MixerAudio::Stop(AudioSource& s) {
  if (!open_) return;
  StopWaiting(s);
  HaltStream(s);
  if (const int ch = ChannelOf(s); ch >= 0) Mix_HaltChannel(ch);
  HaltOneShots(s);  // the player's state drops its one-shots on Stop too
}

void MixerAudio::Pause(AudioSource& s) {
  if (open_ && musicOwner_ == &s) Mix_PauseMusic();
  if (const int ch = open_ ? ChannelOf(s) : -1; ch >= 0) Mix_Pause(ch);
}

void MixerAudio::UnPause(AudioSource& s) {
  if (!open_) return;
  if (musicOwner_ == &s) Mix_ResumeMusic();
  // Another player took the stream while this one was paused: stream again from where the
  // player says it is.
  else if (s.clip && Streamed(*s.clip) && s.isPlaying())
    PlayStream(s, s.time());
  if (const int ch = ChannelOf(s); ch >= 0) Mix_Resume(ch);
}

void MixerAudio::Changed(AudioSource& s) {
  if (!open_) return;
  if (musicOwner_ == &s) Mix_VolumeMusic(Volume(s, 1));
  if (const int ch = ChannelOf(s); ch >= 0) {
    Mix_Volume(ch, Volume(s, 1));
    // A player switched to looping after it started (the loop sounds start that way) loops
    // from here on; the restart falls in the same frame as the start.
    if (s.loop() && !looping_[ch] && Mix_Playing(ch) && s.clip)
      if (Mix_Chunk* chunk = Chunk(*s.clip)) Mix_PlayChannel(ch, chunk, -1), looping_[ch] = 1;
  }
  // One-shots keep their own volume scale on top of the player's.
  for (size_t i = 0; i < oneShot_.size(); ++i)
    if (oneShot_[i] == &s) Mix_Volume(static_cast<int>(i), Volume(s, oneShotScale_[i]));
}

void MixerAudio::Gone(AudioSource& s) {
  StopWaiting(s);
  if (!open_) return;
  HaltStream(s);
  if (const int ch = ChannelOf(s); ch >= 0) {
    Mix_HaltChannel(ch);
    owner_[ch] = nullptr;
  }
  HaltOneShots(s);
}

}  // namespace eng
