// The master limiter on plain sample buffers: untouched below its ceiling, never past it,
// no flattened (clipped) tops, and a smooth return once the loud part is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/host/PeakLimiter.h"

namespace {

constexpr int kRate = 44100;

eng::PeakLimiter::Settings Master() {
  eng::PeakLimiter::Settings s;
  s.makeupGain = 1.4125f;
  s.ceiling = 0.891f;
  return s;
}

// `seconds` of a stereo sine of `hz` at `amplitude` (full scale 1.0).
std::vector<float> Tone(float hz, float amplitude, double seconds) {
  std::vector<float> out;
  for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
    const float x = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kRate));
    out.push_back(x);
    out.push_back(x);
  }
  return out;
}

// The limiter in the audio device's blocks of 1024 frames.
void InBlocks(eng::PeakLimiter& l, std::vector<float>& samples) {
  for (size_t at = 0; at < samples.size(); at += 2048)
    l.Process(&samples[at], std::min<size_t>(2048, samples.size() - at));
}

}  // namespace

TEST(PeakLimiter, ASoundUnderTheCeilingOnlyGetsTheMakeupGain) {
  eng::PeakLimiter l(Master());
  const std::vector<float> in = Tone(440, 0.6f, 0.5);  // 0.6 * 1.4125 = 0.85, under 0.891
  std::vector<float> out = in;
  InBlocks(l, out);
  for (size_t i = 0; i < in.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i] * 1.4125f) << i;
  EXPECT_EQ(l.Gain(), 1.0f);
}

// A tone four times over full scale, high and low (the low one's cycle outlasts the hold).
class LoudTone : public ::testing::TestWithParam<float> {};

TEST_P(LoudTone, StaysUnderTheCeilingFromItsFirstSampleWithoutFlatTops) {
  const float hz = GetParam();
  eng::PeakLimiter l(Master());
  const std::vector<float> in = Tone(hz, 4.0f, 1.0);
  std::vector<float> out = in;
  InBlocks(l, out);
  float peak = 0;
  size_t atCeiling = 0;
  for (float x : out) {
    peak = std::max(peak, std::abs(x));
    atCeiling += std::abs(x) > 0.999f * 0.891f;
  }
  EXPECT_LE(peak, 0.891f * (1 + 1e-6f));  // at most a rounding over -1 dBFS, far from full scale
  EXPECT_GT(peak, 0.88f);
  // Clipped at the ceiling, 86% of this tone would sit flat on it; limited, only the crests
  // come that near (2.8% of a pure sine's samples lie within 0.1% of its peak).
  EXPECT_LT(static_cast<double>(atCeiling) / static_cast<double>(out.size()), 0.05);
  // Once it has settled (after the first cycle), the gain is steady: the output is the
  // same sine, scaled, and not reshaped.
  float lo = 1e9f, hi = 0;
  for (size_t i = static_cast<size_t>(kRate / hz) * 2 + 2; i < in.size(); ++i)
    if (std::abs(in[i]) > 1.0f) lo = std::min(lo, out[i] / in[i]), hi = std::max(hi, out[i] / in[i]);
  EXPECT_LT((hi - lo) / hi, 0.02f) << "gain " << lo << " .. " << hi;
}

INSTANTIATE_TEST_SUITE_P(PeakLimiter, LoudTone, ::testing::Values(220.0f, 35.0f),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "Hz"; });

TEST(PeakLimiter, TheGainComesBackSmoothlyAfterALoudBurst) {
  eng::PeakLimiter l(Master());
  std::vector<float> burst = Tone(220, 4.0f, 0.3);
  InBlocks(l, burst);
  const float limited = l.Gain();
  ASSERT_LT(limited, 0.2f);
  // Then near silence, one frame at a time: the gain holds briefly, then rises a little each
  // frame, never jumping.
  float before = limited, biggestStep = 0;
  for (int i = 0; i < kRate; ++i) {
    float frame[2] = {0.001f, 0.001f};
    l.Process(frame, 2);
    ASSERT_GE(l.Gain(), before) << "frame " << i;
    biggestStep = std::max(biggestStep, l.Gain() - before);
    before = l.Gain();
  }
  EXPECT_LT(biggestStep, 0.001f);
  EXPECT_EQ(l.Gain(), 1.0f);  // back to untouched within a second
}
