/*
 * Mixes playing sounds in software into one growing stereo buffer instead of sending them to a
 * device. Play and PlayOneShot add voices that point at samples decoded once per clip; stopping
 * and pausing only edit that list of voices. Sound advances in Render alone, which sums the
 * unpaused voices, drops the finished ones and runs the limiter over the new stretch. Write turns
 * the buffer into a file and leaves the capture as it was.
 */
#include "platform/host/CaptureAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/host/MixerAudio.h"

namespace eng {

namespace {

// Little-endian: the bytes 44 AC (hex) give 0xAC44, which is 44100. The caller must keep at +
// bytes within the string.
std::uint32_t Read(const std::string& in, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

void Put(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

CaptureAudio::CaptureAudio() : limiter_(MixerAudio::MasterLimiter(kRate, 2)) {}

const CaptureAudio::Pcm* CaptureAudio::Load(const AudioClip& c) {
  if (auto it = pcm_.find(&c); it != pcm_.end()) return it->second.get();
  // The empty slot goes in before parsing, so a clip that fails is remembered as nullptr and
  // logged once.
  std::unique_ptr<Pcm>& slot = pcm_[&c];
  std::ifstream file(c.file, std::ios::binary);
  const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The game's own clips: 16-bit PCM at 44.1 kHz, mono or stereo; anything else stays silent.
  if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) {
    Log::Write("Sound '" + c.name + "' cannot be captured: " + c.file + " is not a WAV file");
    return nullptr;
  }
  int channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= in.size();) {
    const std::string id = in.substr(at, 4);
    const size_t size = Read(in, at + 4, 4), body = at + 8;
    if (body + size > in.size()) break;
    if (id == "fmt " && size >= 16)
      channels = static_cast<int>(Read(in, body + 2, 2)), bits = static_cast<int>(Read(in, body + 14, 2));
    // Needs the format chunk first: until it is read, channels is 0 and sample data is passed
    // over.
    if (id == "data" && channels >= 1 && channels <= 2 && bits == 16) {
      auto pcm = std::make_unique<Pcm>();
      pcm->channels = channels;
      pcm->samples.resize(size / 2);
      for (size_t i = 0; i < pcm->samples.size(); ++i)
        pcm->samples[i] = static_cast<float>(static_cast<std::int16_t>(Read(in, body + 2 * i, 2))) / 32768.f;
      slot = std::move(pcm);
      return slot.get();
    }
    // Chunks start on even offsets: a body of 5 bytes at 20 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  Log::Write("Sound '" + c.name + "' cannot be captured: " + c.file + " is not 16-bit PCM");
  return nullptr;
}

void CaptureAudio::Drop(const AudioSource& s, bool oneShotsToo) {
  std::erase_if(voices_, [&](const Voice& v) { return v.owner == &s && (oneShotsToo || !v.oneShot); });
}

void CaptureAudio::Play(AudioSource& s) {
  // Playing again restarts the player's own voice but lets its one-shots ring on.
  Drop(s, false);
  if (!s.clip) return;
  if (const Pcm* pcm = Load(*s.clip)) voices_.push_back({&s, pcm, 0, s.loop(), false, false, 1});
}

void CaptureAudio::PlayOneShot(AudioSource& s, const AudioClip& c, float volumeScale) {
  if (const Pcm* pcm = Load(c)) voices_.push_back({&s, pcm, 0, false, true, false, volumeScale});
}

void CaptureAudio::Stop(AudioSource& s) { Drop(s, true); }

void CaptureAudio::Pause(AudioSource& s) {
  for (Voice& v : voices_)
    if (v.owner == &s) v.paused = true;
}

void CaptureAudio::UnPause(AudioSource& s) {
  for (Voice& v : voices_)
    if (v.owner == &s) v.paused = false;
}

// Render reads the owner's volume through a plain pointer, so no voice may outlast its player.
void CaptureAudio::Gone(AudioSource& s) { Drop(s, true); }

void CaptureAudio::Render(double seconds) {
  // Whole frames only, with the fraction carried over: steps of 1/64 s ask for 689.0625 frames, so
  // 689 are mixed and every sixteenth step mixes 690.
  owed_ += seconds * kRate;
  const auto frames = static_cast<size_t>(owed_);
  owed_ -= static_cast<double>(frames);
  const size_t start = out_.size();
  out_.resize(start + 2 * frames, 0.f);
  float* mix = out_.data() + start;
  for (Voice& v : voices_) {
    if (v.paused) continue;
    // The audible mixer's own volume steps (0..128, headroom included), so the levels match.
    const float gain =
        v.owner->mute() ? 0.f : static_cast<float>(MixerAudio::ChannelVolume(v.owner->volume() * v.scale)) / 128.f;
    const size_t length = v.pcm->Frames();
    const int ch = v.pcm->channels;
    for (size_t f = 0; f < frames && v.frame < length; ++f) {
      // With one channel, ch - 1 is 0 and both sides get the same sample.
      const float l = v.pcm->samples[v.frame * ch], r = v.pcm->samples[v.frame * ch + (ch - 1)];
      mix[2 * f] += gain * l;
      mix[2 * f + 1] += gain * r;
      // A loop wraps inside the step, so a short clip can repeat several times in one call.
      if (++v.frame == length && v.loop) v.frame = 0;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.frame >= v.pcm->Frames(); });
  limiter_.Process(mix, 2 * frames);
  for (size_t i = 0; i < 2 * frames; ++i) clipped_ += std::fabs(mix[i]) >= 1.0f;
}

bool CaptureAudio::Write(const std::string& path, std::string& error) const {
  std::string out;
  const auto bytes = static_cast<std::uint32_t>(out_.size() * 2);
  out += "RIFF";
  // The 36 counts the header bytes after this field; one second of sound is 176400 bytes, giving
  // 176436.
  Put(out, 36 + bytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 2, 2);
  Put(out, kRate, 4);
  Put(out, kRate * 4, 4);
  Put(out, 4, 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, bytes, 4);
  out.reserve(out.size() + bytes);
  for (float s : out_)
    Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))), 2);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) return error = "cannot write " + path, false;
  return true;
}

}  // namespace eng
