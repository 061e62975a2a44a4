// The headless capture of the mixed sound (--audio-out): it follows the players as the
// audible mixer does, and the game's own output has a good drop well over a miss, peaks
// under -1 dBFS and never clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/core/Assets.h"
#include "platform/host/CaptureAudio.h"
#include "platform/services/AudioSource.h"
#include "support/Program.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using testing_program::Scratch;

namespace {

// Writes the low `bytes` bytes of `v`, least significant first, as WAV wants whatever the host's
// byte order: Put(out, 44100, 4) gives 44 AC 00 00.
void Put(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV of a 1 kHz tone at `amplitude`, `seconds` long.
void WriteTone(const fs::path& path, float amplitude, double seconds) {
  const auto frames = static_cast<std::uint32_t>(seconds * 44100);
  std::ofstream out(path, std::ios::binary);
  // The RIFF size leaves out its own first 8 bytes, so it is the other 36 of the 44-byte header
  // plus two bytes a frame: 0.1 s is 4410 frames, size 8856. The comma operator runs left to
  // right, which keeps the fields in order.
  out.write("RIFF", 4), Put(out, 36 + frames * 2, 4), out.write("WAVEfmt ", 8), Put(out, 16, 4), Put(out, 1, 2);
  Put(out, 1, 2), Put(out, 44100, 4), Put(out, 88200, 4), Put(out, 2, 2), Put(out, 16, 2), out.write("data", 4);
  Put(out, frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i)
    Put(out,
        static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(6.2831853 * 1000 * i / 44100.0)))),
        2);
}

// Largest absolute sample between two times, over both channels. A range past the end gives 0, the
// same as silence.
float Peak(const std::vector<float>& s, double from, double to) {
  float p = 0;
  // Doubling after the cast keeps the start on a left sample: 0.2 s is frame 8820, index 17640.
  for (auto i = static_cast<size_t>(from * 44100) * 2; i < s.size() && i < to * 44100 * 2; ++i)
    p = std::max(p, std::fabs(s[i]));
  return p;
}

// Expects a 44-byte header and 16-bit samples without checking either; a file that can't be opened
// gives an empty vector.
std::vector<float> ReadCapture(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<float> s;
  // The unsigned casts keep a low byte of 0x80 or more from sign-extending over the high one; the
  // int16 cast then restores the sign, so 00 80 reads as -1.0.
  for (size_t at = 44; at + 1 < in.size(); at += 2)
    s.push_back(static_cast<float>(static_cast<std::int16_t>(static_cast<unsigned char>(in[at]) |
                                                             (static_cast<unsigned char>(in[at + 1]) << 8))) /
                32768.f);
  return s;
}

// The loudest 50 ms from `at` for `span` seconds, in dBFS.
double Loudest(const std::vector<float>& s, double at, double span) {
  double best = 0;
  // 2205 stereo frames are 50 ms. Blocks don't overlap, and a partial one at the end of the
  // capture is skipped.
  const size_t n = 2205 * 2;
  for (auto i = static_cast<size_t>(at * 44100) * 2; i + n <= s.size() && i < (at + span) * 44100 * 2; i += n) {
    double sum = 0;
    for (size_t k = i; k < i + n; ++k) sum += static_cast<double>(s[k]) * s[k];
    best = std::max(best, sum / n);
  }
  // `best` is a mean square, hence 10 and not 20; the floor turns silence into -200 dB instead of
  // minus infinity.
  return 10 * std::log10(std::max(best, 1e-20));
}

}  // namespace

TEST(CaptureAudio, MixesThePlayersAsTheyPlayStopAndMute) {
  const fs::path dir = Scratch("capture-unit");
  WriteTone(dir / "tone.wav", 0.5f, 0.1);
  testing_world::TestWorld w(false);
  eng::AudioClip clip{"tone", (dir / "tone.wav").string(), 0.1f};
  w.AddScene("S", R"({"objects": [{"name": "Player", "components": [{"type": "AudioSource"}]}]})");
  ASSERT_TRUE(w.Load("S"));
  eng::CaptureAudio capture;
  w.engine.audio = &capture;
  auto* player = w.Get("Player")->GetComponent<eng::AudioSource>();
  player->clip = &clip;
  player->Play();
  // Samples() accumulates over the Render calls, so the times below count from the first one.
  capture.Render(0.2);
  // At full volume a lone sound sounds at the mixer's headroom, lifted 3 dB by the limiter.
  const float loud = Peak(capture.Samples(), 0, 0.1);
  // Tone 0.5 times headroom 0.5 times 1.41 is about 0.353.
  EXPECT_NEAR(loud, 0.5f * 0.5f * std::pow(10.f, 3 / 20.f), 0.02f);
  EXPECT_EQ(Peak(capture.Samples(), 0.11, 0.2), 0.f) << "a clip that ended is silent";
  player->setVolume(0.5f);
  player->Play();
  capture.Render(0.1);
  EXPECT_NEAR(Peak(capture.Samples(), 0.2, 0.3), loud / 2, 0.02f);
  // Muted before the one-shot starts; the clip played before it has already run its 0.1 s.
  player->setMute(true);
  player->PlayOneShot(&clip);
  capture.Render(0.1);
  EXPECT_EQ(Peak(capture.Samples(), 0.3, 0.4), 0.f) << "what is switched off stays silent";
  EXPECT_EQ(capture.Clipped(), 0);
  // `capture` is destroyed before `w`, so the engine must let go of it first.
  w.engine.audio = nullptr;
  fs::remove_all(dir);
}

TEST(CaptureAudio, TheGamesOwnOutputHasAGoodDropOverAMissAndNeverClips) {
  const fs::path dir = Scratch("capture-drops");
  {
    // The temporary streams close at the end of each statement, so both files are complete before
    // the game starts.
    std::ofstream(dir / "prefs.json")
        << R"({"SetVolume": {"int": 1}, "BGMVolume": {"float": 0.0}, "SoundVolume": {"float": 1.0}})";
    // The drags at 4.5 and 8 are measured below as misses, the one at 9.5 as the good drop.
    std::ofstream(dir / "drops.txt") << "at 1.6 tap PlayBtn\nat 2.6 tap Canvas/AlooCard\n"
                                        "at 4.5 drag Canvas/Table/0 to 0,3\nat 6 drag Canvas/Table/0 to Canvas/Bowl\n"
                                        "at 8 drag Canvas/Table/1 to -6,3\nat 9.5 drag Canvas/Table/1 to Canvas/Bowl\n";
  }
  const auto r = testing_program::Samosa("--headless --seconds 11 --ads fail --input " + (dir / "drops.txt").string() +
                                         " --prefs " + (dir / "prefs.json").string() + " --audio-out " +
                                         (dir / "out.wav").string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(", 0 clipped samples"), std::string::npos) << r.out;
  const std::vector<float> s = ReadCapture(dir / "out.wav");
  // Ten seconds of stereo; a cut-short capture stops here instead of being measured as silence.
  ASSERT_GT(s.size(), 44100u * 2 * 10);
  // The louder miss is the one the good drop has to beat.
  const double miss = std::max(Loudest(s, 4.5, 0.6), Loudest(s, 8, 0.6)), good = Loudest(s, 9.5, 0.6);
  EXPECT_GT(miss, -40) << "the miss is heard";
  EXPECT_GE(good - miss, 3.0) << "good " << good << ", miss " << miss;
  EXPECT_LE(20 * std::log10(Peak(s, 0, 11)), -0.99);
  fs::remove_all(dir);
}
