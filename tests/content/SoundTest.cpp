// Every shipped sound stays under -1 dBFS as a WAV file, and loops join without a click.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/Clip.h"
#include "content/Sounds.h"
#include "content/Wav.h"
#include "samosa_paths.h"

namespace content {
namespace {

const float kMinus1Db = std::pow(10.f, -1.f / 20.f);

struct Shipped {
  SoundDef def;
  Clip clip;
};

// Every sound as the build wrote it: synthesised once by the asset generator (in the
// sanitizer build, an instrumented generator), read back here for all the tests.
const std::vector<Shipped>& AllShipped() {
  static const std::vector<Shipped> all = [] {
    std::vector<Shipped> out;
    for (SoundDef& def : AllSounds()) {
      const std::string path = std::string(SAMOSA_GEN_DIR) + "/sounds/" + def.name + ".wav";
      std::optional<Clip> clip = ReadWav(path);
      if (!clip) {
        ADD_FAILURE() << "no 16-bit WAV file at " << path;
        continue;
      }
      out.push_back({std::move(def), std::move(*clip)});
    }
    return out;
  }();
  return all;
}

TEST(Sounds, EverySoundShipsAndPeaksBelowMinusOneDbfs) {
  EXPECT_EQ(AllShipped().size(), AllSounds().size());
  // One folder per test process: runs side by side on one machine must not remove each
  // other's files.
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("samosa_sound_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const auto& [def, clip] : AllShipped()) {
    EXPECT_LE(clip.Peak(), kMinus1Db) << def.name;
    EXPECT_GT(clip.Peak(), 0.1f) << def.name << " is nearly silent";
    if (!def.loop) {
      // One-shots fade in and out, so they cannot click when started or cut.
      for (int c = 0; c < clip.Channels(); ++c) {
        EXPECT_EQ(clip.At(0, c), 0.f) << def.name;
        EXPECT_EQ(clip.At(clip.Frames() - 1, c), 0.f) << def.name;
      }
    }
    // Writing a clip read from a file gives back the same samples.
    const std::string path = (dir / (def.name + ".wav")).string();
    ASSERT_TRUE(WriteWav(clip, path)) << def.name;
    const std::optional<Clip> back = ReadWav(path);
    ASSERT_TRUE(back.has_value()) << def.name;
    EXPECT_EQ(back->Channels(), clip.Channels()) << def.name;
    EXPECT_EQ(back->Samples(), clip.Samples()) << def.name;
  }
  std::filesystem::remove_all(dir);
}

// A click at the seam is a step from the last sample to the first much bigger than the
// steps the waveform takes just before and just after it.
void ExpectSeamless(const Clip& clip, const std::string& name) {
  constexpr int kAround = 64;
  const int n = clip.Frames();
  for (int c = 0; c < clip.Channels(); ++c) {
    float local = 0;
    for (int i = 1; i < kAround; ++i) {
      local = std::max(local, std::abs(clip.At(i, c) - clip.At(i - 1, c)));
      local = std::max(local, std::abs(clip.At(n - i, c) - clip.At(n - i - 1, c)));
    }
    EXPECT_LE(std::abs(clip.At(0, c) - clip.At(n - 1, c)), 1.5f * local) << name << " channel " << c;
  }
}

TEST(Sounds, LoopsJoinWithoutAJump) {
  int loops = 0;
  for (const auto& [def, clip] : AllShipped())
    if (def.loop) {
      ExpectSeamless(clip, def.name);
      ++loops;
    }
  EXPECT_GE(loops, 1);
}

TEST(Clip, ANoteRingingPastTheEndOfALoopComesBackAtTheStart) {
  const auto tone = [](double t) { return static_cast<float>(std::sin(2 * 3.14159265 * 220 * t)); };
  Clip wrapped(1, 1.0), cut(1, 1.0);
  wrapped.Add(0.9, 0.3, 1, 0, tone, true);
  cut.Add(0.9, 0.3, 1, 0, tone, false);
  float wrappedStart = 0, cutStart = 0;
  for (int f = 0; f < kSampleRate / 10; ++f) {
    wrappedStart = std::max(wrappedStart, std::abs(wrapped.At(f, 0)));
    cutStart = std::max(cutStart, std::abs(cut.At(f, 0)));
  }
  EXPECT_GT(wrappedStart, 0.9f);
  EXPECT_EQ(cutStart, 0.f);
  // And the wrapped loop is continuous where its end meets its start.
  EXPECT_LT(std::abs(wrapped.At(0, 0) - wrapped.At(wrapped.Frames() - 1, 0)), 0.05f);
}

}  // namespace
}  // namespace content
