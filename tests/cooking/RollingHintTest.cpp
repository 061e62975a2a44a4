// A child who copies the rolling pin's hint exactly, stroke for stroke, rolls the dough out:
// the hand carries the pin over and rubs it to and fro, and copying that takes a few strokes
// (the straight "take it there" loop it replaced took dozens).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "cooking/Samosa.h"
#include "helpers/RubHint.h"
#include "platform/core/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/TweenEngine.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

eng::Vec2 ScreenOf(eng::Vec3 world) {
  const eng::Vec3 s = eng::Camera::WorldToScreen(world);
  return {s.x, s.y};
}

// Plays Shaping to the rolling, records one run of the hand, then drags the pin along that
// path again and again; returns the strokes (moves between turns of direction, the carry to
// the sheet included) it took until the sheet was rolled out, or -1 after 200.
int StrokesCopyingTheHint(bool rubbingHint) {
  TestWorld w;
  w.UseGameScenes();
  EXPECT_TRUE(w.Load("Shaping"));
  w.Frames(2);
  w.Get("ShapingStep")->GetComponent<RubHint>()->enabled = rubbingHint;
  w.DragOnto(w.Get("Canvas/Table/0"), w.Get("Board"));
  w.Frames(2);
  eng::GameObject* hand = w.Get("Canvas/Hand");
  eng::GameObject* pin = w.Get("Canvas/Table/1");
  const Samosa* step = w.Get("ShapingStep")->GetComponent<Samosa>();
  float run = 0;
  for (const eng::Tween& t : w.engine.System<eng::TweenEngine>().All())
    if (!t.dead && t.key == hand) run = t.duration;
  EXPECT_GT(run, 0) << "the hand shows the pin's move";
  std::vector<eng::Vec3> path;
  for (int f = 0; f < static_cast<int>(std::lround(run * 60)); ++f) {
    w.Frames(1);
    path.push_back(hand->Position());
  }
  int strokes = 0;
  for (int copy = 0; copy < 200; ++copy) {
    w.engine.input.MovePointer(ScreenOf(pin->Position()));
    w.engine.input.PressPointer();
    w.Frames(1);
    float lastDir = 0;
    eng::Vec3 last = pin->Position();
    for (const eng::Vec3& p : path) {
      w.engine.input.MovePointer(ScreenOf(p));
      w.Frames(1);
      const float dx = p.x - last.x;
      last = p;
      if (std::fabs(dx) < 1e-4f) continue;
      const float dir = dx > 0 ? 1.f : -1.f;
      if (dir != lastDir) ++strokes, lastDir = dir;
      if (step->SheetScaleX() >= 3 && step->SheetScaleY() >= 2) {
        w.engine.input.ReleasePointer();
        w.Frames(1);
        return strokes;
      }
    }
    w.engine.input.ReleasePointer();
    w.Frames(1);
  }
  return -1;
}

}  // namespace

TEST(RollingHint, CopyingTheHandRollsTheDoughOutInAtMostTenStrokes) {
  const int rubbing = StrokesCopyingTheHint(true);
  const int straight = StrokesCopyingTheHint(false);
  std::printf("strokes to roll the dough copying the hint: %d (the straight loop alone: %d)\n", rubbing, straight);
  EXPECT_GT(rubbing, 0);
  EXPECT_LE(rubbing, 10);
  // The measure tells the two apart: the straight loop is what children copied before.
  EXPECT_TRUE(straight == -1 || straight > 10) << straight;
}
