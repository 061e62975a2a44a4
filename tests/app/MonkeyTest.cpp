// The child simulator: random taps and drags over the whole screen at the asked rate, about
// three in ten of them drags, the same child for the same seed, and never a gesture while
// another player holds the pointer.
#include <gtest/gtest.h>

#include <vector>

#include "app/Monkey.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "support/TestWorld.h"

namespace {

struct Gesture {
  eng::Vec2 press, release;
  double at;
};

// Plays `seconds` of an empty scene with a simulator at `rate`; `free` says, per frame,
// whether the pointer is the simulator's to take.
std::vector<Gesture> Poke(uint64_t seed, double rate, double seconds, bool (*free)(int frame) = nullptr) {
  testing_world::TestWorld w(false);
  w.AddScene("S", R"({"objects": []})");
  EXPECT_TRUE(w.Load("S"));
  eng::Random::Seed(seed);
  app::Monkey monkey(rate);
  std::vector<Gesture> out;
  for (int f = 0; w.engine.time < seconds; ++f) {
    monkey.BeforeFrame(w.engine, !free || free(f));
    const eng::Input& in = w.engine.input;
    if (in.PointerPressed()) out.push_back({in.Pointer(), {}, w.engine.time});
    if (in.PointerReleased() && !out.empty()) out.back().release = in.Pointer();
    w.Frames(1);
  }
  EXPECT_EQ(static_cast<int>(out.size()), monkey.Taps() + monkey.Drags());
  return out;
}

TEST(Monkey, PokesTheWholeScreenAtItsRateWithAboutThreeDragsInTen) {
  const auto g = Poke(7, 2.0, 600);
  // 1200 expected; a steady random process of that size stays well within 10 %.
  EXPECT_GT(g.size(), 1080u);
  EXPECT_LT(g.size(), 1320u);
  int drags = 0, left = 0, top = 0;
  for (const Gesture& x : g) {
    EXPECT_GE(x.press.x, 0);
    EXPECT_LE(x.press.x, 1920);
    EXPECT_GE(x.press.y, 0);
    EXPECT_LE(x.press.y, 1080);
    drags += x.release.x != x.press.x || x.release.y != x.press.y;
    left += x.press.x<960, top += x.press.y> 540;
  }
  const double n = static_cast<double>(g.size());
  EXPECT_NEAR(drags / n, 0.3, 0.05);
  EXPECT_NEAR(left / n, 0.5, 0.05);  // every part of the screen gets its share
  EXPECT_NEAR(top / n, 0.5, 0.05);
}

TEST(Monkey, OneSeedIsOneChildAndAnotherSeedAnother) {
  const auto a = Poke(3, 1.0, 60), b = Poke(3, 1.0, 60), c = Poke(4, 1.0, 60);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].press, b[i].press);
    EXPECT_EQ(a[i].at, b[i].at);
  }
  EXPECT_FALSE(a.size() == c.size() && a[0].press == c[0].press);
}

TEST(Monkey, WaitsWhileAnotherPlayerHoldsThePointer) {
  // The pointer is taken for the first 600 frames (until t = 9.983 s, the time of the frame
  // before the 601st): nothing pokes then, and afterwards it does.
  const auto g = Poke(5, 5.0, 20, [](int frame) { return frame >= 600; });
  ASSERT_FALSE(g.empty());
  EXPECT_NEAR(g.front().at, 599.0 / 60, 1e-6);
}

}  // namespace
