/*
 * Turns a Clip of float samples into a 16-bit PCM WAV file and back. Writing builds the whole file
 * in memory, a 44-byte header and then the samples, and saves it in one go. Reading loads the
 * whole file and looks for each field at the fixed offset where the writer puts it, so a change to
 * the header must be made on both sides.
 */
#include "content/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace content {

namespace {

void Put(std::vector<char>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t Get(const std::string& in, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Going through unsigned char stops bytes of 0x80 and above from being sign-extended over the
  // higher bits.
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

}  // namespace

bool WriteWav(const Clip& clip, const std::string& path) {
  const std::uint32_t channels = clip.Channels(), bytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);
  std::vector<char> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  Put(out, 36 + bytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, channels, 2);
  Put(out, kSampleRate, 4);
  Put(out, kSampleRate * channels * 2, 4);
  Put(out, channels * 2, 2);
  Put(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put(out, bytes, 4);
  // The samples go straight into place, little-endian: music loops are millions of them.
  std::size_t at = out.size();
  out.resize(at + bytes);
  // Clamping first keeps loud samples from wrapping round: 1.5 is stored as 32767 and -1.5 as
  // -32767.
  for (float s : clip.Samples()) {
    const auto v =
        static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)));
    out[at++] = static_cast<char>(v & 0xFF);
    out[at++] = static_cast<char>(v >> 8);
  }
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

std::optional<Clip> ReadWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream whole;
  whole << file.rdbuf();
  const std::string in = std::move(whole).str();
  // The size test comes first so that the fixed header offsets read below lie inside the string.
  if (in.size() < 44 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  if (Get(in, 20, 2) != 1 || Get(in, 24, 4) != kSampleRate || Get(in, 34, 2) != 16) return std::nullopt;
  const int channels = static_cast<int>(Get(in, 22, 2));
  const std::uint32_t bytes = Get(in, 40, 4);
  if (std::memcmp(in.data() + 36, "data", 4) != 0 || in.size() < 44 + bytes || channels < 1) return std::nullopt;
  const int frames = static_cast<int>(bytes / 2 / channels);
  Clip clip(channels, static_cast<double>(frames) / kSampleRate);
  const auto* sample = reinterpret_cast<const unsigned char*>(in.data()) + 44;
  for (int f = 0; f < clip.Frames(); ++f)
    for (int c = 0; c < channels; ++c, sample += 2)
      clip.At(f, c) = static_cast<std::int16_t>(static_cast<std::uint16_t>(sample[0] | sample[1] << 8)) / 32767.f;
  return clip;
}

}  // namespace content
