// The tween helpers of ExtensionMethods: which show the object, where they start, how the
// hint hand loops and stops, the spring pop, the fade in real time.
#include <gtest/gtest.h>

#include <functional>

#include "helpers/ExtensionMethodsTweens.h"
#include "platform/core/Reflection.h"
#include "platform/scene/TweenEngine.h"
#include "platform/scene/ui/Image.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;
namespace em = ExtensionMethods;

namespace {

// Scene loading creates the probes, so a test has no constructor through which to hand them its
// log. They reach it through this pointer instead, which Kitchen sets for its own lifetime. The
// probe's callbacks use it unchecked, so they may run only while a Kitchen is alive.
std::vector<std::string>* heard = nullptr;

// A step-like component whose by-name methods the helpers call back.
class HelperProbe : public eng::Component {
  ENG_COMPONENT(HelperProbe)
 public:
  void Arrived() { heard->push_back("Arrived"); }
  void ArrivedAt(int n) { heard->push_back("ArrivedAt " + std::to_string(n)); }
  void Grown() { heard->push_back("Grown"); }
  // Values go to the component itself and not to the shared log, so a test can count completion
  // callbacks in the log without the stream of progress values getting in the way.
  void Progress(float v) { values.push_back(v); }
  void Filled() { heard->push_back("Filled"); }
  std::vector<float> values;
  // The helpers are given these methods as strings, so the names registered here must match the
  // ones the tests pass, such as "ArrivedAt".
  static void Reflect(eng::TypeBuilder<HelperProbe>& t) {
    t.Method("Arrived", &HelperProbe::Arrived).Method("ArrivedAt", &HelperProbe::ArrivedAt);
    t.Method("Grown", &HelperProbe::Grown).Method("Progress", &HelperProbe::Progress);
    t.Method("Filled", &HelperProbe::Filled);
  }
};
ENG_REGISTER(HelperProbe, "HelperProbe")

struct Kitchen : TestWorld {
  Kitchen() : TestWorld(false) {
    // Set before the scene is loaded, so no probe can exist while the pointer is still null.
    heard = &log;
    // Obj starts hidden, off the origin and at scale 2. A helper that shows, moves or resizes it
    // therefore leaves a visible difference, and one that leaves it alone can be checked against
    // (1, 1, 0) and 2.
    AddScene("S", R"({"objects": [
      {"name": "Obj", "active": false, "position": [1, 1, 0], "scale": 2, "components": [{"type": "Image"}]},
      {"name": "Start", "position": [-4, 2, 0]},
      {"name": "End", "position": [4, -2, 0]},
      {"name": "Step", "components": [{"type": "HelperProbe"}]}]})");
    EXPECT_TRUE(Load("S"));
  }
  ~Kitchen() { heard = nullptr; }
  eng::GameObject* obj() { return Get("Obj"); }
  eng::GameObject* start() { return Get("Start"); }
  eng::GameObject* end() { return Get("End"); }
  eng::GameObject* step() { return Get("Step"); }
  HelperProbe* probe() { return step()->GetComponent<HelperProbe>(); }
  eng::TweenEngine& tweens() { return engine.System<eng::TweenEngine>(); }
  std::vector<std::string> log;
};

// For positions and scales sampled in mid-tween, where rounding is expected. The tests compare end
// values with EXPECT_EQ, because a finished tween has to land on them exactly.
void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

struct ShowCase {
  const char* name;
  std::function<void(Kitchen&)> call;
  bool shows;
};

class TweenHelperShows : public ::testing::TestWithParam<ShowCase> {};

}  // namespace

// No frame runs between the call and the check, so a helper that shows the object has to do so
// inside the call, not at its tween's first step.
TEST_P(TweenHelperShows, OnlyTheHelpersThatShowTheObjectShowIt) {
  Kitchen k;
  GetParam().call(k);
  EXPECT_EQ(k.obj()->ActiveSelf(), GetParam().shows);
}

// The name becomes the suffix of the test's name, so googletest needs it unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Helpers, TweenHelperShows,
    ::testing::Values(
        ShowCase{"arrowhandAnim", [](Kitchen& k) { em::arrowhandAnim(k.obj(), k.start(), k.end(), 1); }, true},
        ShowCase{"moveToObject", [](Kitchen& k) { em::moveTo(k.obj(), k.start(), k.end(), 1); }, true},
        ShowCase{"moveToObjectCallback",
                 [](Kitchen& k) { em::moveTo(k.obj(), k.start(), k.end(), 1, k.step(), "Arrived"); }, true},
        ShowCase{"moveToObjectCallbackInt",
                 [](Kitchen& k) { em::moveTo(k.obj(), k.start(), k.end(), 1, k.step(), "ArrivedAt", 3); }, true},
        ShowCase{"moveToPoint",
                 [](Kitchen& k) {
                   // Ending at a point instead of an object picks another overload, and that one
                   // leaves a hidden object hidden.
                   em::moveTo(k.obj(), k.start(), eng::Vec3{1, 2, 3}, 1);
                 },
                 false},
        ShowCase{"resetObjPos",
                 [](Kitchen& k) {
                   // Obj is hidden from the start, so false only proves that the call does not
                   // show it. That the flag does not hide a visible object either is checked in
                   // the ResetObjPos test below.
                   em::resetObjPos(k.obj(), {0, 0, 0}, true);
                 },
                 false},
        ShowCase{"scaleTo", [](Kitchen& k) { em::scaleTo(k.obj(), 1, 1, 1, 1); }, false},
        ShowCase{"scaleToLoop", [](Kitchen& k) { em::scaleToLoop(k.obj(), 1, 1, 1, 1); }, false},
        ShowCase{"popUp", [](Kitchen& k) { em::popUp(k.obj(), 0, 1, 0.5f); }, false},
        ShowCase{"ValueUpdate", [](Kitchen& k) { em::ValueUpdate(k.obj(), 0, 1, 1, k.step(), "Progress"); }, false},
        ShowCase{"FadeTo", [](Kitchen& k) { em::FadeTo(k.obj(), 0, 1, 1); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TweenHelpers, HintHandWithTheSameStartAndEndStaysVisibleOnThatObject) {
  Kitchen k;
  em::arrowhandAnim(k.obj(), k.start(), k.start(), 0.5f);
  k.Step(1.3);  // past two wraps of the loop
  EXPECT_TRUE(k.obj()->ActiveSelf());
  ExpectNear(k.obj()->Position(), k.start()->Position());
  // One tween is still on the object, so a loop of zero length neither ends by itself nor piles up
  // new tweens at each wrap.
  EXPECT_EQ(k.tweens().CountOn(k.obj()), 1);
}

TEST(TweenHelpers, HintHandLoopsFromStartToEndUntilHideHand) {
  Kitchen k;
  // Start is (-4, 2, 0) and End (4, -2, 0). With runs of 1 s, time 2.25 is 0.25 into a run, so x =
  // -4 + 0.25 * 8 = -2 and y = 2 - 0.25 * 4 = 1.
  em::arrowhandAnim(k.obj(), k.start(), k.end(), 1.0f);
  k.RunUntil(2.25);  // a quarter into the third run
  ExpectNear(k.obj()->Position(), {-2, 1, 0});
  em::HideHand(k.obj());
  const eng::Vec3 stopped = k.obj()->Position();
  k.Step(0.5);
  EXPECT_FALSE(k.obj()->ActiveSelf());
  // Half a second after hiding, the place is unchanged: the loop was ended, not left running on an
  // invisible object.
  EXPECT_EQ(k.obj()->Position(), stopped);
  EXPECT_EQ(k.tweens().CountOn(k.obj()), 0);
}

TEST(TweenHelpers, HideHandWithNoTweenOnlyHides) {
  Kitchen k;
  k.obj()->SetActive(true);
  em::scaleToLoop(k.end(), 3, 3, 3, 1);  // someone else's tween is left alone
  em::HideHand(k.obj());
  k.Step(0.5);
  EXPECT_FALSE(k.obj()->ActiveSelf());
  EXPECT_EQ(k.obj()->Position(), (eng::Vec3{1, 1, 0}));
  EXPECT_EQ(k.obj()->LocalScale(), (eng::Vec3{2, 2, 2}));
  // HideHand stops tweens by object, so the loop on End is still counted after Obj was hidden.
  EXPECT_EQ(k.tweens().CountOn(k.end()), 1);
}

TEST(TweenHelpers, PopUpStartsAtOnceOvershootsAndIsExactlyAtItsEndScaleOnTime) {
  Kitchen k;
  em::popUp(k.obj(), 0, 1, 0.5f);
  // The start scale is written by the call itself. If it waited for the first frame, the object
  // could be seen at its old size, here 2, before popping up.
  EXPECT_EQ(k.obj()->LocalScale(), (eng::Vec3{0, 0, 0}));
  float peak = 0;
  // Stops one frame short of the end. At 60 frames a second the last pass is the one that brings
  // the time to 29/60, so the peak comes from the spring alone and the frame at 0.5 is left for
  // the exact check below.
  while (k.engine.time + 1.5 / 60.0 < 0.5) {
    k.Frames(1);
    peak = std::max(peak, k.obj()->LocalScale().x);
  }
  EXPECT_GT(peak, 1.1f);
  k.RunUntil(0.5);
  EXPECT_EQ(k.obj()->LocalScale(), (eng::Vec3{1, 1, 1}));
  // The spring must not go on swinging once its time is up.
  k.Step(0.5);
  EXPECT_EQ(k.obj()->LocalScale(), (eng::Vec3{1, 1, 1}));
}

TEST(TweenHelpers, MoveToEndsWhereTheEndObjectWasAtTheCallAndCallsBackWithItsInt) {
  Kitchen k;
  em::moveTo(k.obj(), k.start(), k.end(), 0.5f, k.step(), "ArrivedAt", 4);
  EXPECT_EQ(k.obj()->Position(), k.start()->Position());
  k.end()->SetPosition({9, 9, 9});  // moves away during the tween: not followed
  k.RunUntil(0.5);
  EXPECT_EQ(k.obj()->Position(), (eng::Vec3{4, -2, 0}));
  EXPECT_EQ(k.log, std::vector<std::string>{"ArrivedAt 4"});
}

TEST(TweenHelpers, ResetObjPosGlidesFromWhereTheObjectIsInAThirdOfASecond) {
  Kitchen k;
  k.obj()->SetActive(true);
  em::resetObjPos(k.obj(), {3, 1, 0}, true);
  // Half of the 0.3 s glide from x = 1 to x = 3, hence x = 2.
  k.RunUntil(0.15);
  ExpectNear(k.obj()->Position(), {2, 1, 0});
  k.RunUntil(0.3);
  EXPECT_EQ(k.obj()->Position(), (eng::Vec3{3, 1, 0}));
  EXPECT_TRUE(k.obj()->ActiveSelf());  // HideAfterAnim has no effect
}

TEST(TweenHelpers, ScaleToStartsFromTheCurrentScaleAndCallsBackOnceAfterItsTime) {
  Kitchen k;
  em::scaleTo(k.obj(), 4, 3, 1, 1.0f, k.step(), "Grown");
  k.RunUntil(0.5);
  ExpectNear(k.obj()->LocalScale(), {3, 2.5f, 1.5f});  // halfway from (2, 2, 2)
  EXPECT_TRUE(k.log.empty());
  k.RunUntil(1.0);  // the frame at its time lands on the end and calls back
  EXPECT_EQ(k.obj()->LocalScale(), (eng::Vec3{4, 3, 1}));
  EXPECT_EQ(k.log, std::vector<std::string>{"Grown"});
  k.Step(1.0);
  EXPECT_EQ(k.obj()->LocalScale(), (eng::Vec3{4, 3, 1}));
  EXPECT_EQ(k.log, std::vector<std::string>{"Grown"});  // once
}

TEST(TweenHelpers, ScaleToLoopGoesThereAndBackUntilStopped) {
  Kitchen k;
  em::scaleToLoop(k.obj(), 4, 4, 4, 1.0f);
  // The first second goes from 2 to 4 and the next one back again, so 1.5 s is halfway back, at 3,
  // and 2.0 s is at the start scale.
  k.RunUntil(1.5);
  ExpectNear(k.obj()->LocalScale(), {3, 3, 3});
  k.RunUntil(2.0);
  ExpectNear(k.obj()->LocalScale(), {2, 2, 2});
}

TEST(TweenHelpers, ValueUpdateOffersEachValueAndOnlyTheLongFormCompletes) {
  // Each form gets a fresh Kitchen, so neither the log nor the values carry over from one to the
  // other.
  for (bool withCompletion : {true, false}) {
    SCOPED_TRACE(withCompletion);
    Kitchen k;
    if (withCompletion)
      em::ValueUpdate(k.obj(), 0, 100, 1.0f, k.step(), "Progress", "Filled");
    else
      em::ValueUpdate(k.obj(), 0, 100, 1.0f, k.step(), "Progress");
    k.RunUntil(0.5);
    ASSERT_FALSE(k.probe()->values.empty());
    EXPECT_NEAR(k.probe()->values.back(), 50, 1e-2);
    k.Step(1.0);
    // The last value offered has to be exactly the end value, not the one from the frame before
    // it.
    EXPECT_EQ(k.probe()->values.back(), 100);
    EXPECT_EQ(k.log.size(), withCompletion ? 1u : 0u);
    EXPECT_FALSE(k.obj()->ActiveSelf());  // the value is the tween's, the object untouched
  }
}

TEST(TweenHelpers, FadeToOnAHiddenObjectRisesFromNothingInRealTime) {
  Kitchen k;
  k.engine.timeScale = 0;  // a paused game still fades
  em::FadeTo(k.obj(), 0, 1, 0.5f);
  auto* image = k.obj()->GetComponent<eng::Image>();
  EXPECT_TRUE(k.obj()->ActiveSelf());
  EXPECT_EQ(image->renderedAlpha, 0.0f);
  // The second frame is 1/60 s into a fade of 0.5 s, so the alpha is near 0.03: above nothing, yet
  // well below the 0.1 limit.
  k.Frames(2);  // the first frame runs at time 0
  EXPECT_GT(image->renderedAlpha, 0.0f);
  EXPECT_LT(image->renderedAlpha, 0.1f);
  em::HideHand(k.obj());  // stops tweens, not the fade
  // HideHand has also hidden the object, so it is shown again to let the fade be followed to its
  // end.
  k.obj()->SetActive(true);
  k.Step(0.5);
  EXPECT_EQ(image->renderedAlpha, 1.0f);
  // Game time never moved, so the fade can only have run on real time.
  EXPECT_EQ(k.engine.time, 0.0);
}

TEST(TweenHelpers, FadeToAnArrayFadesEveryElement) {
  Kitchen k;
  // End has no Image in the scene, and the check below reads the alpha from one.
  k.end()->AddComponent<eng::Image>();
  std::vector<eng::GameObject*> objs{k.obj(), k.end()};
  em::FadeTo(objs, 1, 0.25f, 0.2f);
  k.Step(0.3);
  EXPECT_EQ(k.obj()->GetComponent<eng::Image>()->renderedAlpha, 0.25f);
  EXPECT_EQ(k.end()->GetComponent<eng::Image>()->renderedAlpha, 0.25f);
}
