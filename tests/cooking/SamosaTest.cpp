// The shaping step on a small board: the drop and rub reaches (strictly under 3 and 1, x-y
// only), the sheet's two limits, the knife's 1.5 s, the taps of both pieces (their log line
// first, their argument, the click in the fill stages), runners parked after every drag,
// the second piece brought back by the scene, OnComplete once, and the scene check.
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "cooking/Samosa.h"
#include "platform/core/Assets.h"
#include "platform/core/Input.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/TweenEngine.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"

// Lets one test start the sheet part-way, so the two limits fall on different rubs.
struct SamosaTestAccess {
  // Sets just the step's two numbers. The sheet object is not resized here, so its drawn scale
  // does not match them until the step next writes it.
  static void SetScale(Samosa& s, float x, float y) { s.ScaleX = x, s.ScaleY = y; }
};

namespace {

using testing_world::AudioEvent;

// Compared with whole log lines. It holds no argument, so taps with a right and a wrong argument
// leave the same text.
const char kTapLog[] = "-----------------------Call------:";

// Builds one table item as scene text. The name has to be the bare id, as the scene check demands,
// while "i" plus the id is the reference other objects use. The relay passes the item itself to
// OnBeginDrag; drag and end carry no argument, so the step must remember which item is held.
std::string Item(int id, float x, float y, bool takesPointer, bool active = true) {
  const std::string n = std::to_string(id);
  return R"({"name": ")" + n + R"(", "id": "i)" + n + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(, 0], "components": [{"type": "Image", "sprite": "blob"},
         {"type": "GroupAlpha", "interactable": )" +
         (takesPointer ? "true" : "false") + R"(, "blocksPointer": )" + (takesPointer ? "true" : "false") +
         R"(}, {"type": "DragEventRelay",
         "beginDrag": [{"target": "@step", "component": "Samosa", "method": "OnBeginDrag", "arg": "@i)" +
         n + R"("}],
         "drag": [{"target": "@step", "component": "Samosa", "method": "OnDrag"}],
         "endDrag": [{"target": "@step", "component": "Samosa", "method": "OnEndDrag"}]}]})";
}

// Builds one tappable piece. The method and argument are written into its button, which ties each
// piece to its own handler; the ActiveSwitch is what lets another object's event show it.
std::string Piece(const char* name, const char* id, float x, bool active, const char* method, int arg) {
  return std::string(R"({"name": ")") + name + R"(", "id": ")" + id + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "position": [)" + std::to_string(x) +
         R"(, -1, 0], "components": [{"type": "Image", "sprite": "blob"}, {"type": "GroupAlpha"},
         {"type": "Button", "onClick": [{"target": "@step", "component": "Samosa", "method": ")" +
         method + R"(", "arg": )" + std::to_string(arg) + R"(}]}, {"type": "ActiveSwitch"}]})";
}

// The board in the middle with the sheet on it; the dough, pin and knife on the left, the
// two spoonfuls on the right (the second hidden), the runners parked below the screen, the
// two pieces either side of the board, their tap markers, the knife animation, the second
// piece's moment (which brings the second piece back), the hand and the drag layer.
std::string ShapingScene() {
  // The order of TableItems and RunObj is the item id. Ids 1 and 2, the pin and the knife, have
  // null runners because they follow the finger themselves. MainContent holds the sheet, and
  // SamosaSpr the four looks a piece goes through.
  return R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    )" + audio_fixture::ManagerObject() +
         R"(,
    {"name": "Canvas", "children": [
      {"name": "Board", "id": "board", "position": [0, -1, 0], "components": [{"type": "Image", "raycastTarget": false}]},
      {"name": "Sheet", "id": "sheet", "active": false, "position": [0, -1, 0], "components": [{"type": "Image", "raycastTarget": false}]},
      {"name": "Table", "children": [)" +
         Item(0, -7, 3, true) + "," + Item(1, -7, 1, false) + "," + Item(2, -7, -1, false) + "," +
         Item(3, 7, 3, false) + "," + Item(4, 7, 1, false, false) + R"(]},
      {"name": "Park", "id": "park", "position": [0, -20, 0]},
      {"name": "Runners", "children": [
        {"name": "R0", "id": "r0", "position": [0, -20, 0], "components": [{"type": "Image", "raycastTarget": false}]},
        {"name": "R3", "id": "r3", "position": [0, -20, 0], "components": [{"type": "Image", "raycastTarget": false}]},
        {"name": "R4", "id": "r4", "position": [0, -20, 0], "components": [{"type": "Image", "raycastTarget": false}]}]},
      )" +
         Piece("Part1", "p1", -2, false, "SamosaClickFun", 0) + "," +
         Piece("Part2", "p2", 2, true, "SamosaClickFun1", 1) + R"(,
      {"name": "Arrow1", "id": "a1", "active": false},
      {"name": "SecondArrow", "id": "a2", "active": false},
      {"name": "KnifeAnim", "id": "knife", "active": false},
      {"name": "NextPiece", "id": "np", "active": false, "components": [{"type": "ShownEvent",
        "onShown": [{"target": "@p2", "component": "ActiveSwitch", "method": "Show"}]}]},
      {"name": "HandStart", "id": "hstart", "position": [-3, 3, 0]},
      {"name": "Hand", "id": "hand", "components": [{"type": "Image", "raycastTarget": false}]},
      {"name": "DragLayer", "id": "layer"}]},
    {"name": "Step", "id": "step", "components": [
      {"type": "Samosa", "HandAnim": "@hand", "ParentObj": "@layer", "BowlHit": "@board", "RunObjPos": "@park",
       "Part1": "@p1", "Part2": "@p2", "Arrow1": "@a1", "KnifeAnim": "@knife", "HandObj": "@hstart",
       "nextPiece": "@np", "SecondArrow": "@a2", "TableItems": ["@i0", "@i1", "@i2", "@i3", "@i4"],
       "MainContent": ["@sheet"], "RunObj": ["@r0", null, null, "@r3", "@r4"],
       "SamosaSpr": ["look0", "look1", "look2", "look3"]}]},
    {"name": "Settings", "components": [{"type": "SettingsManager"}]}]})";
}

// Drops the depth that WorldToScreen returns, since the pointer has only x and y.
eng::Vec2 ScreenOf(eng::Vec3 world) {
  const eng::Vec3 s = eng::Camera::WorldToScreen(world);
  return {s.x, s.y};
}

// Loads the board and offers shortcuts for reaching each stage. The helpers look objects up by
// path at every call and keep no pointers to them.
struct Shaping : audio_fixture::AudioWorld {
  explicit Shaping(const std::string& scene = ShapingScene()) {
    for (const char* name : {"blob", "look0", "look1", "look2", "look3"})
      w.engine.assets.AddSprite({name, 0, 0, 0, 100, 100});
    w.engine.scenes.AddSceneText("Shaping", scene);
    loaded = w.Load("Shaping");
    // A constructor cannot use the ASSERT macros, which return from the function. It records the
    // result instead, and the tests check the flag before they touch the scene.
    EXPECT_TRUE(loaded);
    if (!loaded) return;
    w.Step(0.4);  // the settings manager finds the audio manager 0.3 s in
    step()->OnComplete.AddListener(w.Get("Step"), [this] { ++completed; });
    // Forgets the sounds made while the scene started, so that the counts in the tests begin at
    // zero.
    rec.Clear();
  }
  bool loaded = false;
  int completed = 0;

  Samosa* step() { return w.Get("Step")->GetComponent<Samosa>(); }
  eng::GameObject* item(int id) { return w.Get("Canvas/Table/" + std::to_string(id)); }
  eng::GameObject* runner(int id) { return w.Get("Canvas/Runners/R" + std::to_string(id)); }
  eng::GameObject* Get(const std::string& path) { return w.Get(path); }
  bool Shown(const std::string& path) { return w.Get("Canvas/" + path)->ActiveSelf(); }
  const eng::Sprite* Look(const std::string& piece) {
    return w.Get("Canvas/" + piece)->GetComponent<eng::Image>()->sprite;
  }
  // Gives a readable word when no sprite is set, so a failed comparison prints a name instead of
  // reading through a null pointer.
  std::string LookName(const std::string& piece) { return Look(piece) ? Look(piece)->name : "none"; }
  bool TakesPointer(eng::GameObject* o) {
    auto* g = o->GetComponent<eng::GroupAlpha>();
    // Both flags are needed, and an object without a GroupAlpha counts as not taking the pointer.
    return g && g->interactable && g->blocksPointer;
  }
  int Plays(const char* player) { return rec.Count(player, AudioEvent::Kind::Play); }
  int Drops() { return Plays("AudioManager/drop"); }
  int Clicks() { return Plays("AudioManager/btnClick"); }
  // The chop is counted as a one-shot on its player, unlike the drop and click sounds, which are
  // counted as plays.
  int Chops() { return rec.Count("AudioManager/special1", AudioEvent::Kind::OneShot); }
  int TapLogs() const { return static_cast<int>(std::count(w.Log().begin(), w.Log().end(), kTapLog)); }
  int HandTweens() { return w.engine.System<eng::TweenEngine>().CountOn(w.Get("Canvas/Hand")); }

  /// Drags item `id` by the step's methods and lets go with the pointer at world point `at`.
  void DropAt(int id, eng::Vec3 at) {
    // No frame runs between the calls, so timed effects of the drop have not advanced when this
    // returns. Going straight to the step also skips the check whether the item takes the pointer,
    // so callers must be in the right stage themselves.
    step()->OnBeginDrag(item(id));
    w.engine.input.MovePointer(ScreenOf(at));
    step()->OnDrag();
    step()->OnEndDrag();
  }
  /// One drag of the pin with `events` drag events, each with the pointer at world point `at`.
  void Rub(eng::Vec3 at, int events) {
    // Each OnDrag is one rub, whether or not the pointer has moved since the last one. The number
    // of events therefore fixes how far the sheet grows.
    step()->OnBeginDrag(item(1));
    for (int i = 0; i < events; ++i) {
      w.engine.input.MovePointer(ScreenOf(at));
      step()->OnDrag();
    }
    step()->OnEndDrag();
  }
  eng::Vec3 SheetAt() { return Get("Canvas/Sheet")->Position(); }

  // ---- the stages, reached the straight way ----
  void ToStretch() { DropAt(0, Get("Canvas/Board")->Position()); }
  void ToCut() {
    ToStretch();
    // It takes 101 rubs, not 100, because the step's float sums are still just under their limits
    // after the hundredth.
    Rub(SheetAt(), 101);
  }
  void ToFold() {
    ToCut();
    DropAt(2, SheetAt());
    // Waits slightly longer than the 1.5 s of the knife animation, after which the first piece
    // lies on the board.
    w.Step(1.6);
  }
  void ToFill() {
    ToFold();
    // Two taps take the piece to its second look and the count to 2, the point at which the
    // spoonful can be dropped.
    step()->SamosaClickFun(0);
    step()->SamosaClickFun(0);
  }
  void ToSecondPiece() {
    ToFill();
    // The spoonful makes the count 3, and the tap after it closes the piece. Without the drop,
    // that tap would leave the piece as it is.
    DropAt(3, Get("Canvas/Part1")->Position());
    step()->SamosaClickFun(0);
    w.Frames(1);  // the second piece's moment brings it back
  }
  void ToSecondFill() {
    ToSecondPiece();
    // The second piece has its own handler, which wants the argument 1. From here its stages
    // mirror those of the first piece.
    step()->SamosaClickFun1(1);
    step()->SamosaClickFun1(1);
  }
};

void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

// ---------------------------------------------------------------- drops
struct DropCase {
  const char* name;
  int id;              // the item let go
  const char* target;  // what it is measured against (its runner for 0, 3 and 4)
  eng::Vec3 offset;    // from the target, where the pointer lets go
  bool hit;
};

class SamosaDrop : public ::testing::TestWithParam<DropCase> {};

}  // namespace

TEST_P(SamosaDrop, HitsStrictlyUnderThreeUnitsInTheXYPlaneAndEveryItemGoesBack) {
  const DropCase& c = GetParam();
  Shaping w;
  ASSERT_TRUE(w.loaded);
  // The stages build on each other, so each higher id needs the steps of the lower ones first: the
  // knife needs a full-size sheet, the first spoonful a folded piece, the second a closed first
  // piece.
  if (c.id >= 2) w.ToCut();
  if (c.id >= 3) {
    w.DropAt(2, w.SheetAt());
    w.w.Step(1.6);
    w.step()->SamosaClickFun(0);
    w.step()->SamosaClickFun(0);
  }
  if (c.id == 4) {
    w.DropAt(3, w.Get("Canvas/Part1")->Position());
    // Closes the first piece; the frame after it lets the scene show the second, which then needs
    // its own two folds.
    w.step()->SamosaClickFun(0);
    w.w.Frames(1);
    w.step()->SamosaClickFun1(1);
    w.step()->SamosaClickFun1(1);
  }
  eng::GameObject* item = w.item(c.id);
  const eng::Vec3 home = item->Position();
  // Read after the setup, because the setup itself makes drop and chop sounds and moves the count.
  const int drops = w.Drops(), chops = w.Chops(), count = w.step()->SamosaCount();
  w.DropAt(c.id, w.Get(std::string("Canvas/") + c.target)->Position() + c.offset);

  switch (c.id) {
    case 0:
      EXPECT_EQ(w.Shown("Sheet"), c.hit);
      EXPECT_EQ(w.TakesPointer(w.item(1)), c.hit);
      break;
    case 2:
      EXPECT_EQ(w.Shown("KnifeAnim"), c.hit);
      // The knife is the one item here whose hit is checked by its disappearing from the table.
      EXPECT_EQ(item->ActiveSelf(), !c.hit);  // the knife stays hidden after the cut
      EXPECT_EQ(w.Chops(), chops + (c.hit ? 1 : 0));
      break;
    case 3:
      EXPECT_EQ(w.step()->AddInc, c.hit);
      // Two taps have already brought the piece to look1, so that is what a miss must leave, and a
      // hit moves it one further to look2.
      EXPECT_EQ(w.LookName("Part1"), c.hit ? "look2" : "look1");
      EXPECT_EQ(w.Shown("Arrow1"), c.hit);
      break;
    case 4:
      EXPECT_EQ(w.step()->AddInc1, c.hit);
      EXPECT_EQ(w.LookName("Part2"), c.hit ? "look2" : "look1");
      EXPECT_EQ(w.Shown("SecondArrow"), c.hit);
      break;
  }
  // The spoonfuls alone advance the count. A hit with the dough or the knife leaves it as it was.
  EXPECT_EQ(w.step()->SamosaCount(), count + (c.hit && c.id >= 3 ? 1 : 0));
  // The knife is left out because its hit sounds the chop, which its own case has counted above.
  if (c.id != 2) {
    EXPECT_EQ(w.Drops(), drops + (c.hit ? 1 : 0));
  }
  EXPECT_EQ(w.TakesPointer(item), !c.hit);
  // Hit or miss: the item at its place, its runner parked.
  EXPECT_EQ(item->Parent(), w.Get("Canvas/Table"));
  // The table lists its items in id order with nothing between them, so sibling index and id are
  // the same number.
  EXPECT_EQ(item->SiblingIndex(), c.id);
  ExpectNear(item->Position(), home);
  // The knife has no runner to park.
  if (c.id != 2) ExpectNear(w.runner(c.id)->Position(), w.Get("Canvas/Park")->Position());
}

// (2.2, 2.2) is about 3.11 away and misses, (1.5, 1.5) about 2.12 and (0.5, -2.5) about 2.55 and
// both hit. The two pieces stand four units apart, so the second spoonful let go right on the
// first piece is out of reach of its own.
INSTANTIATE_TEST_SUITE_P(Reach, SamosaDrop,
                         ::testing::Values(DropCase{"doughExactlyThreeInX", 0, "Board", {3, 0, 0}, false},
                                           DropCase{"doughExactlyThreeInY", 0, "Board", {0, -3, 0}, false},
                                           DropCase{"doughJustInside", 0, "Board", {2.999f, 0, 0}, true},
                                           DropCase{"doughDiagonalOutside", 0, "Board", {2.2f, 2.2f, 0}, false},
                                           DropCase{"knifeExactlyThree", 2, "Sheet", {0, 3, 0}, false},
                                           DropCase{"knifeJustInside", 2, "Sheet", {-2.99f, 0, 0}, true},
                                           DropCase{"spoonExactlyThree", 3, "Part1", {-3, 0, 0}, false},
                                           DropCase{"spoonInside", 3, "Part1", {1.5f, 1.5f, 0}, true},
                                           DropCase{"secondSpoonExactlyThree", 4, "Part2", {0, 3, 0}, false},
                                           DropCase{"secondSpoonOnTheFirstPiece", 4, "Part1", {0, 0, 0}, false},
                                           DropCase{"secondSpoonInside", 4, "Part2", {0.5f, -2.5f, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Samosa, TheDoughsRunnerFollowsTheFingerWhileTheDoughStaysAndItIsTheRunnerThatCounts) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  eng::GameObject* dough = w.item(0);
  const eng::Vec3 home = dough->Position();
  w.step()->OnBeginDrag(dough);
  // The dough is moved under the drag layer without changing its place in the world, which the
  // check after OnDrag confirms.
  EXPECT_EQ(dough->Parent(), w.Get("Canvas/DragLayer"));
  w.w.engine.input.MovePointer(ScreenOf(w.Get("Canvas/Board")->Position()));
  w.step()->OnDrag();
  ExpectNear(dough->Position(), home);
  // The runner's place comes from a screen point turned back into the world, hence the wider
  // tolerance of 1e-3. The expected (0, -1) is the board's centre.
  EXPECT_NEAR(w.runner(0)->Position().x, 0, 1e-3);
  EXPECT_NEAR(w.runner(0)->Position().y, -1, 1e-3);
  w.step()->OnEndDrag();
  EXPECT_TRUE(w.Shown("Sheet"));
  ExpectNear(w.Get("Canvas/Sheet")->LocalScale(), {1, 1, 1});
  EXPECT_FALSE(w.TakesPointer(dough));
  EXPECT_TRUE(w.TakesPointer(w.item(1)));
  EXPECT_TRUE(w.Get("Canvas/Hand")->ActiveSelf());  // the hint now runs from the pin
  // Checked before a frame has run, so the hand still stands at the start of its path, which is
  // the pin.
  ExpectNear(w.Get("Canvas/Hand")->Position(), w.item(1)->Position());
}

TEST(Samosa, TheOpeningHintRunsFromItsStartToTheSheetAndArrFunReplaysIt) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  EXPECT_TRUE(w.Get("Canvas/Hand")->ActiveSelf());
  // The hint is a single running tween. Replays must replace it, as the fill stage tests check
  // again.
  EXPECT_EQ(w.HandTweens(), 1);
  w.step()->OnBeginDrag(w.item(0));
  w.step()->OnEndDrag();  // a drop where it was: a miss
  EXPECT_FALSE(w.Get("Canvas/Hand")->ActiveSelf());
  // Long enough for a delayed hint to appear, so this shows that a miss schedules none.
  w.w.Step(2);
  EXPECT_FALSE(w.Get("Canvas/Hand")->ActiveSelf());  // a miss leaves the hand hidden
  w.step()->ArrFun();
  EXPECT_TRUE(w.Get("Canvas/Hand")->ActiveSelf());
  ExpectNear(w.Get("Canvas/Hand")->Position(), w.Get("Canvas/HandStart")->Position());
}

TEST(Samosa, DragEventsWithNoBeginDoNothing) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  const eng::Vec3 park = w.runner(0)->Position();
  // The pointer is placed where a held dough would hit, so only the absence of a begun drag keeps
  // these calls from doing anything.
  w.w.engine.input.MovePointer(ScreenOf(w.Get("Canvas/Board")->Position()));
  w.step()->OnDrag();
  w.step()->OnEndDrag();
  ExpectNear(w.runner(0)->Position(), park);
  EXPECT_FALSE(w.Shown("Sheet"));
  // A second end after a hit drops nothing twice.
  w.ToStretch();
  // Counted after the hit, so the comparison shows that a second end neither sounds nor drops
  // again.
  const int drops = w.Drops();
  w.step()->OnEndDrag();
  EXPECT_EQ(w.Drops(), drops);
}

// ---------------------------------------------------------------- stretching
TEST(Samosa, RubbingExactlyOneFromTheSheetDoesNotStretchIt) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  w.ToStretch();
  // The reach is strict, as for the drops: a distance of exactly 1 does not count. Twenty events
  // make even a tiny growth per rub show up.
  w.Rub(w.SheetAt() + eng::Vec3{1, 0, 0}, 20);
  w.Rub(w.SheetAt() + eng::Vec3{0, -1, 0}, 20);
  EXPECT_EQ(w.step()->SheetScaleX(), 1.0f);
  EXPECT_EQ(w.step()->SheetScaleY(), 1.0f);
  ExpectNear(w.Get("Canvas/Sheet")->LocalScale(), {1, 1, 1});
  // One rub at 0.99 is enough to grow the sheet, by 0.02 in x and 0.01 in y. The z scale stays at
  // 1.
  w.Rub(w.SheetAt() + eng::Vec3{0.99f, 0, 0}, 1);
  EXPECT_FLOAT_EQ(w.step()->SheetScaleX(), 1.02f);
  EXPECT_FLOAT_EQ(w.step()->SheetScaleY(), 1.01f);
  ExpectNear(w.Get("Canvas/Sheet")->LocalScale(), {1.02f, 1.01f, 1});
  // The pin goes back to its place after every rub.
  EXPECT_EQ(w.item(1)->Parent(), w.Get("Canvas/Table"));
  ExpectNear(w.item(1)->Position(), {-7, 1, 0});
}

TEST(Samosa, TheSheetStopsAtTheFirstValuesNotBelowThreeAndTwoAndTheKnifeComesAfter) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  w.ToStretch();
  // The same float sums the step makes: both land on their limit at the 101st rub.
  float x = 1, y = 1;
  int nx = 0, ny = 0;
  while (x < 3) x += 0.02f, ++nx;
  while (y < 2) y += 0.01f, ++ny;
  // On paper both sums need 100 steps, 2 / 0.02 and 1 / 0.01, but rounding leaves them just short,
  // so the loop condition holds once more. The asserts make sure the rub counts used below really
  // match float arithmetic.
  ASSERT_EQ(nx, 101);
  ASSERT_EQ(ny, 101);
  // One rub before the end the pin must still be the item in play and the knife must wait.
  w.Rub(w.SheetAt(), 100);
  EXPECT_LT(w.step()->SheetScaleX(), 3);
  EXPECT_TRUE(w.TakesPointer(w.item(1)));
  EXPECT_FALSE(w.TakesPointer(w.item(2)));
  w.Rub(w.SheetAt(), 1);
  // Exact equality is right here, because the test made the same additions in the same order as
  // the step.
  EXPECT_EQ(w.step()->SheetScaleX(), x);
  EXPECT_EQ(w.step()->SheetScaleY(), y);
  EXPECT_FALSE(w.TakesPointer(w.item(1)));
  EXPECT_TRUE(w.TakesPointer(w.item(2)));
  ExpectNear(w.Get("Canvas/Hand")->Position(), w.item(2)->Position());
  // More rubs in one drag change nothing but the hint, which starts again from the knife.
  w.step()->OnBeginDrag(w.item(1));
  w.w.engine.input.MovePointer(ScreenOf(w.SheetAt()));
  w.step()->OnDrag();
  EXPECT_TRUE(w.Get("Canvas/Hand")->ActiveSelf());
  EXPECT_EQ(w.step()->SheetScaleX(), x);
  EXPECT_EQ(w.step()->SheetScaleY(), y);
  ExpectNear(w.Get("Canvas/Sheet")->LocalScale(), {x, y, 1});
  w.step()->OnEndDrag();
}

TEST(Samosa, TheTwoLimitsAreReachedIndependentlyAndTheMoveWaitsForBoth) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  w.ToStretch();
  // From 2.95 the x scale goes to 2.97, 2.99 and 3.01, while y has only reached about 1.03 by
  // then.
  SamosaTestAccess::SetScale(*w.step(), 2.95f, 1.0f);  // x three rubs from its limit
  w.Rub(w.SheetAt(), 3);
  const float xFull = w.step()->SheetScaleX();
  EXPECT_GE(xFull, 3);
  EXPECT_LT(w.step()->SheetScaleY(), 2);
  EXPECT_FALSE(w.TakesPointer(w.item(2)));  // y is not there yet
  // Together with the three rubs before, y has had 100, one short of what it needs from 1. The
  // single rub after this is the 101st and completes it.
  w.Rub(w.SheetAt(), 97);
  EXPECT_EQ(w.step()->SheetScaleX(), xFull);  // x stopped growing
  EXPECT_LT(w.step()->SheetScaleY(), 2);
  w.Rub(w.SheetAt(), 1);
  EXPECT_GE(w.step()->SheetScaleY(), 2);
  EXPECT_TRUE(w.TakesPointer(w.item(2)));
  // And the other way round: y full first.
  Shaping v;
  ASSERT_TRUE(v.loaded);
  v.ToStretch();
  // From 1.985 the y scale goes to 1.995 and 2.005, so two rubs fill it.
  SamosaTestAccess::SetScale(*v.step(), 1.0f, 1.985f);
  v.Rub(v.SheetAt(), 2);
  const float yFull = v.step()->SheetScaleY();
  EXPECT_GE(yFull, 2);
  // Fifty more rubs bring x to about 2.04, still below 3, so the knife must not be offered
  // although y has been full all along.
  v.Rub(v.SheetAt(), 50);
  EXPECT_EQ(v.step()->SheetScaleY(), yFull);
  EXPECT_LT(v.step()->SheetScaleX(), 3);
  EXPECT_FALSE(v.TakesPointer(v.item(2)));
}

// ---------------------------------------------------------------- the knife
TEST(Samosa, TheKnifeAnimationShowsForOneAndAHalfSecondsThenTheFirstPieceLiesThere) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  w.ToCut();
  const eng::Vec3 home = w.item(2)->Position();
  // DropAt runs no frame, so the time read before the drop is also the moment the animation
  // starts.
  const double cutAt = w.w.engine.time;
  w.DropAt(2, w.SheetAt());
  EXPECT_EQ(w.Chops(), 1);
  EXPECT_FALSE(w.item(2)->ActiveSelf());
  ExpectNear(w.item(2)->Position(), home);
  // Stops one frame before the 1.5 s are over. All the changes checked after the next frame have
  // to happen together in it, so the board is never seen empty or with both sheet and piece.
  w.w.RunUntil(cutAt + 1.5 - 1.0 / 60);
  EXPECT_TRUE(w.Shown("KnifeAnim"));
  EXPECT_TRUE(w.Shown("Sheet"));
  EXPECT_FALSE(w.Shown("Part1"));
  EXPECT_TRUE(w.Shown("Part2"));  // as authored, until the cut is done
  w.w.Frames(1);
  EXPECT_FALSE(w.Shown("KnifeAnim"));
  EXPECT_FALSE(w.Shown("Sheet"));
  EXPECT_TRUE(w.Shown("Part1"));
  EXPECT_FALSE(w.Shown("Part2"));
  EXPECT_TRUE(w.Shown("Arrow1"));
  EXPECT_FALSE(w.item(2)->ActiveSelf());
}

// ---------------------------------------------------------------- the taps
TEST(Samosa, TwoTapsFoldTheFirstPieceThenTheSpoonIsOfferedAndTheMarkerGoes) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  w.ToFold();
  // The piece keeps its authored sprite until the first tap; the cut itself gives it no look.
  EXPECT_EQ(w.LookName("Part1"), "blob");
  w.step()->SamosaClickFun(0);
  EXPECT_EQ(w.LookName("Part1"), "look0");
  // After one tap the marker must stay, since another tap is wanted. It goes with the second, when
  // the next move is a drag.
  EXPECT_TRUE(w.Shown("Arrow1"));
  EXPECT_FALSE(w.TakesPointer(w.item(3)));
  w.step()->SamosaClickFun(0);
  EXPECT_EQ(w.LookName("Part1"), "look1");
  EXPECT_EQ(w.step()->SamosaCount(), 2);
  EXPECT_FALSE(w.Shown("Arrow1"));
  EXPECT_TRUE(w.TakesPointer(w.item(3)));
  ExpectNear(w.Get("Canvas/Hand")->Position(), w.item(3)->Position());
  EXPECT_EQ(w.Clicks(), 2);
}

// Chooses which of the two pieces is tapped while it waits for its spoonful.
struct FillStageTap {
  const char* name;
  bool second;
};

class SamosaFillStageTap : public ::testing::TestWithParam<FillStageTap> {};

TEST_P(SamosaFillStageTap, ClicksKeepsTheLookAndReplaysTheHintWithoutAdvancing) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  const bool second = GetParam().second;
  if (second)
    w.ToSecondFill();
  else
    w.ToFill();
  const std::string piece = second ? "Part2" : "Part1";
  eng::GameObject* spoon = w.item(second ? 4 : 3);
  // The child drags the spoon and misses: the hand is hidden ...
  w.DropAt(second ? 4 : 3, spoon->Position());
  EXPECT_FALSE(w.Get("Canvas/Hand")->ActiveSelf());
  const int clicks = w.Clicks();
  // Three taps, to show that a repeated tap changes nothing more than the first one did: the count
  // stays at 2 and the look at look1.
  for (int i = 1; i <= 3; ++i) {
    if (second)
      w.step()->SamosaClickFun1(1);
    else
      w.step()->SamosaClickFun(0);
    EXPECT_EQ(w.Clicks(), clicks + i);
    EXPECT_EQ(w.LookName(piece), "look1");
    EXPECT_EQ(w.step()->SamosaCount(), 2);
    EXPECT_FALSE(w.Shown(second ? "SecondArrow" : "Arrow1"));
    // ... and each tap brings it back, from the spoon.
    EXPECT_TRUE(w.Get("Canvas/Hand")->ActiveSelf());
    ExpectNear(w.Get("Canvas/Hand")->Position(), spoon->Position());
    // Each tap restarts the hint, and there must still be one tween and not one more per tap.
    EXPECT_EQ(w.HandTweens(), 1);
  }
  EXPECT_TRUE(w.TakesPointer(spoon));
}

INSTANTIATE_TEST_SUITE_P(Pieces, SamosaFillStageTap,
                         ::testing::Values(FillStageTap{"first", false}, FillStageTap{"second", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Samosa, EveryTapLogsItsLineFirstAndAWrongArgumentDoesNothingElse) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  // In every stage, and before the pieces are even there.
  w.step()->SamosaClickFun(5);
  w.step()->SamosaClickFun1(-1);
  EXPECT_EQ(w.TapLogs(), 2);
  w.ToFold();
  const int logs = w.TapLogs();
  // Three wrong arguments for the first piece and two for the second make five lines. 1 and 0 are
  // the ones that belong to the other piece, so a swapped binding would have no effect either.
  for (int n : {1, -1, 7}) w.step()->SamosaClickFun(n);
  for (int n : {0, 2}) w.step()->SamosaClickFun1(n);
  EXPECT_EQ(w.TapLogs(), logs + 5);
  EXPECT_EQ(w.Clicks(), 0);
  EXPECT_EQ(w.step()->SamosaCount(), 0);
  EXPECT_EQ(w.LookName("Part1"), "blob");
  EXPECT_TRUE(w.Shown("Arrow1"));
  // The right argument logs the same line, then clicks.
  w.step()->SamosaClickFun(0);
  EXPECT_EQ(w.TapLogs(), logs + 6);
  EXPECT_EQ(w.Clicks(), 1);
  // The tap's line is still the last one in the log, so clicking and folding wrote nothing after
  // it.
  EXPECT_EQ(w.w.Log().back(), kTapLog);
}

TEST(Samosa, ClosingTheFirstPieceBringsTheSecondWithItsSpoonAndMarker) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  w.ToFill();
  w.DropAt(3, w.Get("Canvas/Part1")->Position());
  EXPECT_EQ(w.step()->SamosaCount(), 3);
  w.step()->SamosaClickFun(0);
  EXPECT_EQ(w.LookName("Part1"), "look3");
  // The count starts again at zero because the second piece uses the same counter for its own
  // folds.
  EXPECT_EQ(w.step()->SamosaCount(), 0);
  EXPECT_FALSE(w.Shown("Arrow1"));
  EXPECT_FALSE(w.TakesPointer(w.Get("Canvas/Part1")));
  EXPECT_TRUE(w.Shown("NextPiece"));
  EXPECT_TRUE(w.Shown("SecondArrow"));
  EXPECT_TRUE(w.item(4)->ActiveSelf());
  // The second spoonful is visible but deaf until its piece has been folded twice.
  EXPECT_FALSE(w.TakesPointer(w.item(4)));
  EXPECT_FALSE(w.Shown("Part2"));  // the step leaves that to the scene ...
  // Showing NextPiece fires its ShownEvent, which calls Show on the second piece. One frame is
  // enough for that to take effect.
  w.w.Frames(1);
  EXPECT_TRUE(w.Shown("Part2"));  // ... whose second-piece moment shows it
  EXPECT_EQ(w.LookName("Part2"), "blob");
  EXPECT_EQ(w.completed, 0);
}

// ---------------------------------------------------------------- the whole step, by pointer
TEST(Samosa, PlayedByPointerTheStepEndsWithBothPiecesClosedAndCompletesOnce) {
  Shaping w;
  ASSERT_TRUE(w.loaded);
  auto& t = w.w;
  t.DragOnto(w.item(0), w.Get("Canvas/Board"));
  ASSERT_TRUE(w.Shown("Sheet"));
  // Rub the pin back and forth across the sheet's middle.
  eng::GameObject* pin = w.item(1);
  t.engine.input.MovePointer(ScreenOf(pin->Position()));
  t.engine.input.PressPointer();
  t.Frames(1);
  // 140 frames leave a margin over the 101 rubs needed. Swinging between -0.5 and 0.5 keeps the
  // pointer moving in every frame and always within the reach of 1.
  for (int i = 0; i < 140; ++i) {
    t.engine.input.MovePointer(ScreenOf(w.SheetAt() + eng::Vec3{(i % 2 ? 0.5f : -0.5f), 0, 0}));
    t.Frames(1);
  }
  t.engine.input.ReleasePointer();
  t.Frames(1);
  // Stops here if the sheet did not fill, because every later move depends on the knife being
  // available.
  ASSERT_TRUE(w.TakesPointer(w.item(2)));
  t.DragOnto(w.item(2), w.Get("Canvas/Sheet"));
  t.Step(1.6);
  for (int i = 0; i < 2; ++i) t.Tap("Canvas/Part1");
  t.DragOnto(w.item(3), w.Get("Canvas/Part1"));
  t.Tap("Canvas/Part1");
  // The second piece appears one frame after the first is closed, so it could not be tapped any
  // sooner.
  t.Frames(1);
  for (int i = 0; i < 2; ++i) t.Tap("Canvas/Part2");
  t.DragOnto(w.item(4), w.Get("Canvas/Part2"));
  t.Tap("Canvas/Part2");
  EXPECT_EQ(w.completed, 1);
  EXPECT_EQ(w.LookName("Part1"), "look3");
  EXPECT_EQ(w.LookName("Part2"), "look3");
  EXPECT_FALSE(w.Shown("SecondArrow"));
  EXPECT_FALSE(w.TakesPointer(w.Get("Canvas/Part2")));
  // The finished pieces ignore the finger: more taps neither log nor complete again.
  const int logs = w.TapLogs();
  t.Tap("Canvas/Part2");
  t.Tap("Canvas/Part1");
  EXPECT_EQ(w.TapLogs(), logs);
  EXPECT_EQ(w.completed, 1);
  // Three drops are the dough and the two spoonfuls, the one chop is the knife, and six clicks are
  // three taps on each piece. The two taps after the end add nothing.
  EXPECT_EQ(w.Drops(), 3);
  EXPECT_EQ(w.Chops(), 1);
  EXPECT_EQ(w.Clicks(), 6);
}

// ---------------------------------------------------------------- the scene check
TEST(Samosa, SceneCheckPassesTheBoard) {
  testing_world::TestWorld w(false);
  for (const char* name : {"blob", "look0", "look1", "look2", "look3"})
    w.engine.assets.AddSprite({name, 0, 0, 0, 100, 100});
  audio_fixture::AddClips(w.engine.assets);
  // Builds the scene for its error list without loading it as the current one. The sprites and
  // clips are registered first so that the build can find them by name.
  const eng::SceneBuild build = eng::BuildScene("Shaping", ShapingScene(), "Shaping.json", w.engine.assets);
  EXPECT_TRUE(build.errors.empty()) << build.errors.front();
}

TEST(Samosa, SceneCheckNamesEachBrokenAssumption) {
  // One textual change to the valid scene, and a part of the message it must cause.
  struct Break {
    const char* from;
    const char* to;
    const char* error;
  };
  const Break breaks[] = {
      {R"("RunObj": ["@r0", null, null, "@r3", "@r4"])", R"("RunObj": ["@r0", "@r3", null, null, "@r4"])",
       "RunObj[1] must be empty: item 1 follows the finger itself"},
      {R"("RunObj": ["@r0", null, null, "@r3", "@r4"])", R"("RunObj": ["@r0", null, null, "@r3"])",
       "RunObj has 4 entries; it needs 5, one per item id"},
      {R"("look2", "look3"])", R"("look2"])", "SamosaSpr has 3 sprites; a piece needs 4 looks"},
      {R"("@i3", "@i4"])", R"("@i4", "@i3"])", "(TableItems[3]) must be named '3', its item id"},
      {R"("name": "Sheet", "id": "sheet", "active": false)", R"("name": "Sheet", "id": "sheet")",
       "MainContent[0] (the sheet) ('Canvas/Sheet') must be authored hidden"},
      {R"("name": "NextPiece", "id": "np", "active": false)", R"("name": "NextPiece", "id": "np")",
       "nextPiece ('Canvas/NextPiece') must be authored hidden"},
      {R"("method": "SamosaClickFun1", "arg": 1)", R"("method": "SamosaClickFun1", "arg": 0)",
       "'Canvas/Part2' needs a Button whose click calls SamosaClickFun1 with 1"},
      {R"(, "RunObjPos": "@park")", "", "RunObjPos (where the runners park) is not set"},
  };
  // Every break starts from a fresh copy of the valid scene, so the changes do not add up.
  for (const Break& b : breaks) {
    testing_world::TestWorld w(false);
    for (const char* name : {"blob", "look0", "look1", "look2", "look3"})
      w.engine.assets.AddSprite({name, 0, 0, 0, 100, 100});
    audio_fixture::AddClips(w.engine.assets);
    std::string scene = ShapingScene();
    const size_t at = scene.find(b.from);
    // Guards the test itself: if the scene text is reworded and the pattern no longer occurs, this
    // fails and names the pattern, where the replacement would otherwise throw.
    ASSERT_NE(at, std::string::npos) << b.from;
    scene.replace(at, std::string(b.from).size(), b.to);
    const eng::SceneBuild build = eng::BuildScene("Shaping", scene, "Shaping.json", w.engine.assets);
    std::string all;
    for (const std::string& e : build.errors) all += e + "\n";
    // Looks for the message among all errors, since one change may break several rules: swapping
    // two entries of TableItems puts two items in the wrong slot.
    EXPECT_NE(all.find(b.error), std::string::npos) << b.error << "\n got:\n" << all;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the first error begins with the file, object and component.
    EXPECT_EQ(all.rfind("Shaping.json: Step: Samosa: ", 0), 0u) << all;
  }
}

// Items 1 to 4 must start deaf and item 4 hidden.
TEST(Samosa, SceneCheckWantsOnlyTheDoughToTakeTheFingerAtTheStart) {
  testing_world::TestWorld w(false);
  for (const char* name : {"blob", "look0", "look1", "look2", "look3"})
    w.engine.assets.AddSprite({name, 0, 0, 0, 100, 100});
  audio_fixture::AddClips(w.engine.assets);
  std::string scene = ShapingScene();
  // Item is called with the same arguments as in ShapingScene, so its text occurs there exactly.
  // If an argument changes in one place, the search finds nothing and the replacement throws.
  const std::string deafPin = Item(1, -7, 1, false), livePin = Item(1, -7, 1, true);
  const std::string hiddenSpoon = Item(4, 7, 1, false, false), shownSpoon = Item(4, 7, 1, false, true);
  scene.replace(scene.find(deafPin), deafPin.size(), livePin);
  // Searched after the first replacement, which may have shifted the text that follows it.
  scene.replace(scene.find(hiddenSpoon), hiddenSpoon.size(), shownSpoon);
  const eng::SceneBuild build = eng::BuildScene("Shaping", scene, "Shaping.json", w.engine.assets);
  std::string all;
  for (const std::string& e : build.errors) all += e + "\n";
  EXPECT_NE(all.find("item 'Canvas/Table/1' must ignore pointer input at the start"), std::string::npos) << all;
  EXPECT_NE(all.find("item 'Canvas/Table/4' must be authored hidden"), std::string::npos) << all;
  // Two changes must give exactly two errors, so neither is reported twice or sets off another
  // check.
  EXPECT_EQ(build.errors.size(), 2u) << all;
}
