// Frames on a grid of whole intervals from the first: the average rate is exact, a late
// frame restarts the grid instead of rushing, and a callback a little early still counts.
#include <gtest/gtest.h>

#include "platform/host/FramePacer.h"

namespace {

TEST(FramePacer, SleepsToTheGridWhateverEachFrameTook) {
  eng::FramePacer pacer(50);            // 20 ms
  double now = pacer.NextFrameAt(1.0);  // the first frame starts the grid where it ends
  EXPECT_NEAR(now, 1.020, 1e-9);
  // Frames taking 3, 9, 0 and 19 ms: each next frame still starts 20 ms after the last.
  for (double work : {0.003, 0.009, 0.0, 0.019}) {
    const double start = now;
    now += work;
    const double wake = pacer.NextFrameAt(now);
    EXPECT_NEAR(wake - start, 0.020, 1e-9) << work;
    now = wake;
  }
}

TEST(FramePacer, ALateFrameStartsTheNextAtOnceAndTheGridFromThere) {
  eng::FramePacer pacer(50);
  EXPECT_NEAR(pacer.NextFrameAt(0.0), 0.020, 1e-9);
  EXPECT_NEAR(pacer.NextFrameAt(0.095), 0.095, 1e-9);  // 75 ms late: no sleep, no catching up
  EXPECT_NEAR(pacer.NextFrameAt(0.100), 0.115, 1e-9);
  pacer.Restart();
  EXPECT_NEAR(pacer.NextFrameAt(5.0), 5.020, 1e-9);
}

TEST(FramePacer, CallbacksFasterThanTheRateRunFramesAtTheRateOnAverage) {
  struct Case {
    double callbackHz, fps;
  };
  for (const Case c : {Case{60, 60}, Case{144, 60}, Case{60, 30}, Case{120, 50}, Case{30, 60}}) {
    eng::FramePacer pacer(c.fps);
    int frames = 0;
    const int calls = static_cast<int>(c.callbackHz * 10);  // ten seconds
    for (int i = 0; i < calls; ++i) frames += pacer.Due(i / c.callbackHz) ? 1 : 0;
    const double expected = std::min(c.callbackHz, c.fps) * 10;
    EXPECT_NEAR(frames, expected, expected * 0.01 + 1) << c.callbackHz << " Hz at " << c.fps << " fps";
  }
}

TEST(FramePacer, CallbacksWithJitterKeepTheRate) {
  eng::FramePacer pacer(60);
  int frames = 0;
  for (int i = 0; i < 600; ++i) frames += pacer.Due(i / 60.0 + ((i % 3) - 1) * 0.002) ? 1 : 0;
  EXPECT_EQ(frames, 600);
}

}  // namespace
