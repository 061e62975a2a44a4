// The window keeps its frame rate by the clock (the dummy driver, like SDL's software
// renderer, never waits on a display), a hidden window draws nothing, and a host called back
// at the caller's rate runs a frame only when one is due.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/host/SdlHost.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Panel", "components": [{"type": "UIRect", "size": [200, 200]}, {"type": "Image"}]}
]})";

struct PacedWindow : TestWorld {
  explicit PacedWindow(double fps, bool callback = false) : TestWorld(false) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    AddScene("S", kScene);
    eng::HostSettings s;
    s.windowWidth = 320, s.windowHeight = 180;
    s.fps = fps;
    s.callbackPacing = callback;
    std::string error;
    opened = host.Open(s, error);
    EXPECT_TRUE(opened) << error;
    EXPECT_TRUE(Load("S"));
  }
  static double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  }
  eng::SdlHost host{engine};
  bool opened = false;
};

}  // namespace

TEST(HostPacing, FramesKeepToTheRateWithoutVsync) {
  PacedWindow w(20);
  ASSERT_TRUE(w.opened);
  const double start = PacedWindow::Now();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(w.host.HostFrame());
  // Five frames of 50 ms each, the last one's sleep included (a little slack for rounding).
  EXPECT_GE(PacedWindow::Now() - start, 0.24);
  EXPECT_EQ(w.host.DrawnFrames(), 5);
}

TEST(HostPacing, AHiddenWindowRunsTheGameButDrawsNothing) {
  PacedWindow w(1000);
  ASSERT_TRUE(w.opened);
  w.host.HostFrame();
  ASSERT_EQ(w.host.DrawnFrames(), 1);
  SDL_HideWindow(w.host.Window());
  const long frames = w.engine.frameCount;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(w.host.HostFrame());
  EXPECT_EQ(w.engine.frameCount, frames + 2);
  EXPECT_EQ(w.host.DrawnFrames(), 1);
  SDL_ShowWindow(w.host.Window());
  w.host.HostFrame();
  EXPECT_EQ(w.host.DrawnFrames(), 2);
}

TEST(HostPacing, CalledBackTooSoonNothingHappens) {
  PacedWindow w(2, true);  // a frame every half second
  ASSERT_TRUE(w.opened);
  const long frames = w.engine.frameCount;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(w.host.HostFrame());  // at once, far faster than 2 fps
  EXPECT_EQ(w.engine.frameCount, frames + 1);
  EXPECT_EQ(w.host.DrawnFrames(), 1);
}
