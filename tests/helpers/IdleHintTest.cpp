// The idle hint counts progress, not touches: a child who keeps tapping beside the step still
// sees the hand after 4 s; the popup stops its clock and pauses the hand out of sight.
#include <gtest/gtest.h>

#include "helpers/ExtensionMethodsTweens.h"
#include "helpers/IdleHint.h"
#include "platform/core/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/TweenEngine.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

const char* const kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Canvas", "children": [
    {"name": "Wall", "position": [0, 3, 0], "scale": [4, 1, 1], "components": [{"type": "Image"}]},
    {"name": "Bowl", "id": "bowl", "position": [4, -1, 0], "components": [{"type": "Image", "raycastTarget": false}]},
    {"name": "0", "id": "s0", "position": [-4, -2, 0], "components": [{"type": "Image"}, {"type": "PickUpFeel"},
      {"type": "DragEventRelay",
       "beginDrag": [{"target": "@step", "component": "CStep3", "method": "OnBeginDrag", "arg": "@s0"}],
       "drag": [{"target": "@step", "component": "CStep3", "method": "OnDrag"}],
       "endDrag": [{"target": "@step", "component": "CStep3", "method": "OnEndDrag"}]}]},
    {"name": "Hand", "id": "hand", "components": [{"type": "Image", "raycastTarget": false}, {"type": "TutorialHand"},
      {"type": "HintHand", "from": "@s0", "to": "@bowl", "time": 1}]},
    {"name": "Dim", "id": "dim", "active": false, "components": [{"type": "Popup"}]},
    {"name": "DragLayer", "id": "layer"}]},
  {"name": "Step", "id": "step", "components": [
    {"type": "CStep3", "HandAnim": "@hand", "ParentObj": "@layer", "BowlHit": "@bowl"},
    {"type": "IdleHint", "hand": "@hand", "items": ["@s0"], "target": "@bowl"}]}]})";

struct Fixture {
  TestWorld w{false};
  eng::GameObject* hand = nullptr;
  Fixture() {
    w.AddScene("Step", kScene);
    EXPECT_TRUE(w.Load("Step"));
    w.Frames(1);
    hand = w.Get("Canvas/Hand");
    // A miss: the drag hides the hand and the item stays the one to drag.
    w.DragTo(w.Get("Canvas/0"), {0, 3, 0});
    EXPECT_FALSE(hand->ActiveInHierarchy());
  }
};

}  // namespace

TEST(IdleHint, ComesBackAfterFourSecondsWithoutProgressWhileTheChildKeepsTapping) {
  Fixture f;
  const double missAt = f.w.engine.time;
  // A tap on the wall every second: taps that change nothing do not hold the hand back.
  while (f.w.engine.time < missAt + 3.8) {
    f.w.Tap("Canvas/Wall");
    f.w.Step(1.0);
    ASSERT_FALSE(f.hand->ActiveInHierarchy() && f.w.engine.time < missAt + 3.9) << f.w.engine.time - missAt;
  }
  f.w.RunUntil(missAt + 4.1);
  EXPECT_TRUE(f.hand->ActiveInHierarchy());
}

TEST(IdleHint, APopupStopsTheClockAndPausesTheHandUntilItCloses) {
  Fixture f;
  const double missAt = f.w.engine.time;
  f.w.RunUntil(missAt + 2);
  f.w.Get("Canvas/Dim")->SetActive(true);
  f.w.Step(5);  // under the popup: the clock stands still
  EXPECT_FALSE(f.hand->ActiveInHierarchy());
  f.w.Get("Canvas/Dim")->SetActive(false);
  f.w.Step(1.5);
  EXPECT_FALSE(f.hand->ActiveInHierarchy()) << "3.5 s without progress outside the popup";
  f.w.Step(0.7);
  ASSERT_TRUE(f.hand->ActiveInHierarchy());
  // A hand already showing when the popup opens is paused out of sight and comes back looping.
  f.w.Get("Canvas/Dim")->SetActive(true);
  f.w.Frames(2);
  EXPECT_FALSE(f.hand->ActiveInHierarchy());
  f.w.Get("Canvas/Dim")->SetActive(false);
  f.w.Frames(2);
  EXPECT_TRUE(f.hand->ActiveInHierarchy());
  EXPECT_EQ(f.w.engine.System<eng::TweenEngine>().CountOn(f.hand), 1);
}

TEST(IdleHint, AHandLoopingOnTheSpotIsNoHintAndComesBackPointingFromTheItem) {
  Fixture f;
  // A hint started while the item was still over its target (a finger that lagged behind):
  // the hand loops from the bowl to the bowl and shows nothing.
  eng::GameObject* bowl = f.w.Get("Canvas/Bowl");
  ExtensionMethods::arrowhandAnim(f.hand, bowl, bowl, 1.0f);
  ASSERT_TRUE(f.hand->ActiveInHierarchy());
  f.w.Step(4.2);
  const eng::Tween* loop = nullptr;
  for (const eng::Tween& t : f.w.engine.System<eng::TweenEngine>().All())
    if (!t.dead && t.key == f.hand && t.loop == eng::LoopMode::Loop) loop = &t;
  ASSERT_NE(loop, nullptr);
  EXPECT_NEAR(loop->from.x, -4, 0.01) << "the hand points from the item waiting on the table";
  EXPECT_NEAR(loop->to.x, 4, 0.01);
}

TEST(IdleHint, AFingerHeldLongerThanTheWaitPointsFromTheItemsPlaceOnceItLetsGo) {
  // The finger keeps the item away from its target for longer than the hint's wait (a slow
  // rub), then lets go: the item glides back to the table, and a hand started on the way
  // would loop from an empty place for good. On a busy phone the frames after the release
  // come slowly, so the glide's last frame can be far from its one before.
  for (const double frame : {1.0 / 60, 0.1, 0.2}) {
    SCOPED_TRACE(frame);
    Fixture f;
    f.w.Step(0.5);  // the miss has glided back
    eng::GameObject* item = f.w.Get("Canvas/0");
    auto screen = [](eng::Vec3 world) {
      const eng::Vec3 s = eng::Camera::WorldToScreen(world);
      return eng::Vec2{s.x, s.y};
    };
    const eng::Vec2 home = screen(item->Position()), away = screen({0, 3, 0});
    f.w.engine.input.MovePointer(home);
    f.w.engine.input.PressPointer();
    f.w.Frames(1);
    for (int i = 1; i <= 8; ++i) {
      f.w.engine.input.MovePointer({home.x + (away.x - home.x) * i / 8, home.y + (away.y - home.y) * i / 8});
      f.w.Frames(1);
    }
    f.w.Step(5);
    f.w.engine.input.ReleasePointer();
    for (double t = 0; t < 1; t += frame) f.w.engine.Frame(frame);
    ASSERT_TRUE(f.hand->ActiveInHierarchy());
    const eng::Tween* loop = nullptr;
    for (const eng::Tween& t : f.w.engine.System<eng::TweenEngine>().All())
      if (!t.dead && t.key == f.hand && t.loop == eng::LoopMode::Loop) loop = &t;
    ASSERT_NE(loop, nullptr);
    EXPECT_NEAR(loop->from.x, -4, 0.01) << "from the item on the table, not from where the finger let go";
    EXPECT_NEAR(loop->from.y, -2, 0.01);
  }
}
