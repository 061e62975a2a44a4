// The tween engine: ease curves, completion and update callbacks by name, loop modes, the
// one-move-one-scale rule, and tweens whose objects die.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/TweenEngine.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// Calls that reach a TweenProbe, kept outside it so they survive its object.
struct ProbeCalls {
  int done = 0;
  std::vector<int> doneWith;
  std::vector<float> ticks;
  int bareTicks = 0;
  // Only Tick and Done write here, so the list shows whether a completion came after the last
  // update.
  std::vector<std::string> order;
  eng::GameObject* stopTarget = nullptr;  // StopWhen stops this object's tweens ...
  float stopAt = 0;                       // ... once it is offered this value or more
};
// Set by TweenWorld for as long as it lives. The probe's methods use it unchecked, so they may run
// only while a TweenWorld exists.
ProbeCalls* calls = nullptr;

// A callback target: each method notes that it ran.
class TweenProbe : public eng::Component {
  ENG_COMPONENT(TweenProbe)
 public:
  void Done() { calls->done++, calls->order.push_back("done"); }
  void DoneWith(int n) { calls->doneWith.push_back(n); }
  void Tick(float v) { calls->ticks.push_back(v), calls->order.push_back("tick"); }
  void BareTick() { calls->bareTicks++; }
  // Notes the value before stopping, so the last entry in ticks is the one that caused the stop.
  void StopWhen(float v) {
    calls->ticks.push_back(v);
    if (v >= calls->stopAt) eng::Engine::Current().System<eng::TweenEngine>().StopAll(calls->stopTarget);
  }
  // Starts many tweens from inside a callback, enough to make the pool grow.
  void Flood() {
    auto& tweens = eng::Engine::Current().System<eng::TweenEngine>();
    // Plain-value tweens do not replace each other, so all 300 run side by side on this object.
    for (int i = 0; i < 300; ++i) {
      eng::TweenRequest r;
      r.property = &eng::TweenProperty::PlainValue();
      r.to = {1, 0, 0};
      r.duration = 1;
      tweens.Start(gameObject, r);
    }
  }
  static void Reflect(eng::TypeBuilder<TweenProbe>& t) {
    t.Method("Done", &TweenProbe::Done).Method("DoneWith", &TweenProbe::DoneWith).Method("Tick", &TweenProbe::Tick);
    t.Method("BareTick", &TweenProbe::BareTick).Method("Flood", &TweenProbe::Flood);
    t.Method("StopWhen", &TweenProbe::StopWhen);
  }
};
ENG_REGISTER(TweenProbe, "TweenProbe")

struct TweenWorld : TestWorld {
  TweenWorld() : TestWorld(false) {
    // Linked before the load, so the probe has a place to write to from its first frame.
    calls = &probe;
    AddScene("S", R"({"objects": [
      {"name": "Mover", "position": [0, 0, 0]},
      {"name": "Holder", "components": [{"type": "TweenProbe"}]}]})");
    AddScene("Other", R"({"objects": []})");
    EXPECT_TRUE(Load("S"));
  }
  ~TweenWorld() { calls = nullptr; }
  eng::TweenEngine& tweens() { return engine.System<eng::TweenEngine>(); }
  eng::GameObject* mover() { return Get("Mover"); }
  eng::GameObject* holder() { return Get("Holder"); }
  // Callbacks go to Holder rather than to the tweened object, so a test can destroy either one and
  // keep the other. No callback name is set here; a test adds onUpdate or onComplete where it
  // needs one. The property is held by address, so it must outlive the request.
  eng::TweenRequest Request(const eng::TweenProperty& p, eng::Vec3 to, float duration) {
    eng::TweenRequest r;
    r.property = &p;
    r.to = to;
    r.duration = duration;
    r.callbackObject = holder();
    return r;
  }
  ProbeCalls probe;
};

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

TEST(EaseCurves, StartAtZeroAndEndExactlyAtOne) {
  for (eng::Ease e : {eng::Ease::Linear, eng::Ease::Spring}) {
    EXPECT_EQ(eng::Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(eng::Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(eng::Evaluate(e, 1.5f), 1.0f);  // clamped: never past the end
  }
  EXPECT_FLOAT_EQ(eng::EaseLinear(0.25f), 0.25f);
}

TEST(EaseCurves, SpringOvershootsThenSettlesWithoutGoingBelowTheStart) {
  float peak = 0, low = 1, late = 0;
  // 1001 samples, both ends included. low starts at 1 and falls to the curve's smallest value, so
  // a dip below 0 would fail its check; late keeps the largest distance from 1 over the last tenth
  // of the curve.
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f, f = eng::EaseSpring(t);
    peak = std::max(peak, f);
    low = std::min(low, f);
    if (t >= 0.9f) late = std::max(late, std::abs(f - 1.0f));
  }
  EXPECT_GT(peak, 1.2f);
  EXPECT_GE(low, 0.0f);
  EXPECT_LT(late, 0.01f);  // settled well before the end
}

TEST(Tweens, CompletionRunsExactlyOnceWhenTheDurationHasPassed) {
  TweenWorld w;
  // Three tweens on one object end together: a scale without a callback, a move whose callback
  // takes an int, and a plain value whose callback takes nothing. Their properties differ, so none
  // replaces another.
  w.tweens().Start(w.mover(), w.Request(eng::TweenProperty::LocalScale(), {2, 2, 2}, 0.5f));
  eng::TweenRequest withArg = w.Request(eng::TweenProperty::WorldPosition(), {1, 0, 0}, 0.5f);
  withArg.onComplete = "DoneWith";
  withArg.completeArg = 7;
  w.tweens().Start(w.mover(), withArg);
  eng::TweenRequest plain = w.Request(eng::TweenProperty::PlainValue(), {1, 0, 0}, 0.5f);
  plain.onComplete = "Done";
  w.tweens().Start(w.mover(), plain);

  w.RunUntil(0.5 - kFrame);
  EXPECT_EQ(w.probe.done, 0);
  EXPECT_TRUE(w.probe.doneWith.empty());
  w.RunUntil(0.5);
  EXPECT_EQ(w.probe.done, 1);
  EXPECT_EQ(w.probe.doneWith, std::vector<int>{7});
  EXPECT_EQ(w.mover()->LocalScale(), (eng::Vec3{2, 2, 2}));  // exactly the end value
  EXPECT_EQ(w.mover()->Position(), (eng::Vec3{1, 0, 0}));
  // A further second would expose a completion that runs again.
  w.Step(1.0);
  EXPECT_EQ(w.probe.done, 1);
  EXPECT_EQ(w.probe.doneWith.size(), 1u);
  EXPECT_EQ(w.tweens().CountOn(w.mover()), 0);
}

TEST(Tweens, ACompletionMethodThatTakesNothingIsCalledBareWhenGivenAnInt) {
  TweenWorld w;
  eng::TweenRequest r = w.Request(eng::TweenProperty::LocalScale(), {2, 2, 2}, 0.5f);
  r.onComplete = "Done";
  r.completeArg = 3;
  w.tweens().Start(w.mover(), r);
  w.RunUntil(0.5);
  EXPECT_EQ(w.probe.done, 1);
  // The unused int must not lead to a logged message. front() is evaluated only when the check
  // fails, so it is not called on an empty log.
  EXPECT_TRUE(w.Log().empty()) << w.Log().front();
}

struct LoopCase {
  const char* name;
  eng::LoopMode loop;
  double at;
  float x;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

// x goes from 0 to 10 in one second, so it is 10 times the fraction covered of the current run. At
// 1.25 s Loop is 0.25 into its second run, x = 2.5, while PingPong is 0.25 into its way back, x =
// 10 - 2.5 = 7.5.
TEST_P(TweenLoops, PositionAtAChosenTime) {
  TweenWorld w;
  eng::TweenRequest r = w.Request(eng::TweenProperty::WorldPosition(), {10, 0, 0}, 1.0f);
  r.loop = GetParam().loop;
  r.onComplete = "Done";
  w.tweens().Start(w.mover(), r);
  w.RunUntil(GetParam().at);
  EXPECT_NEAR(w.mover()->Position().x, GetParam().x, 1e-3);
  EXPECT_EQ(w.probe.done, 0);  // repeating tweens never end by themselves
  EXPECT_EQ(w.tweens().CountOn(w.mover()), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, TweenLoops,
                         ::testing::Values(LoopCase{"loopFirstRun", eng::LoopMode::Loop, 0.25, 2.5f},
                                           LoopCase{"loopSecondRun", eng::LoopMode::Loop, 1.25, 2.5f},
                                           LoopCase{"loopLate", eng::LoopMode::Loop, 3.75, 7.5f},
                                           LoopCase{"pingPongOut", eng::LoopMode::PingPong, 0.25, 2.5f},
                                           LoopCase{"pingPongBack", eng::LoopMode::PingPong, 1.25, 7.5f},
                                           LoopCase{"pingPongOutAgain", eng::LoopMode::PingPong, 2.25, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tweens, UpdateIsOfferedTheValueEveryFrameAndCompletionComesAfterTheLastOne) {
  TweenWorld w;
  eng::TweenRequest r = w.Request(eng::TweenProperty::PlainValue(), {10, 0, 0}, 1.0f);
  // A start other than zero shows that from is used: the first tick is 2, and halfway is 2 + 8 *
  // 0.5 = 6.
  r.from = {2, 0, 0};
  r.onUpdate = "Tick";
  r.onComplete = "Done";
  w.tweens().Start(w.mover(), r);
  eng::TweenRequest bare = r;
  bare.onUpdate = "BareTick";
  // With a second completion "done" could be noted twice at the end, and the check that a tick
  // comes right before it would fail.
  bare.onComplete.clear();
  w.tweens().Start(w.mover(), bare);  // value tweens run side by side

  w.RunUntil(0.5);
  ASSERT_FALSE(w.probe.ticks.empty());
  EXPECT_EQ(w.probe.ticks.front(), 2.0f);
  EXPECT_NEAR(w.probe.ticks.back(), 6.0f, 1e-3);
  EXPECT_EQ(w.probe.bareTicks, static_cast<int>(w.probe.ticks.size()));
  w.RunUntil(1.0);
  EXPECT_EQ(w.probe.ticks.back(), 10.0f);
  ASSERT_GE(w.probe.order.size(), 2u);
  EXPECT_EQ(w.probe.order[w.probe.order.size() - 2], "tick");
  EXPECT_EQ(w.probe.order.back(), "done");
}

TEST(Tweens, AnUpdateCallbackThatStopsItsTweenCancelsTheCompletion) {
  // Stopped halfway, and stopped in the very frame that reaches the end value.
  for (float stopAt : {5.0f, 10.0f}) {
    SCOPED_TRACE(stopAt);
    TweenWorld w;
    eng::TweenRequest r = w.Request(eng::TweenProperty::PlainValue(), {10, 0, 0}, 1.0f);
    r.onUpdate = "StopWhen";
    r.onComplete = "Done";
    // The callback runs on Holder, but the tween belongs to Mover, so Mover is the object whose
    // tweens must be stopped.
    w.probe.stopTarget = w.mover();
    w.probe.stopAt = stopAt;
    w.tweens().Start(w.mover(), r);
    w.RunUntil(2.0);
    EXPECT_EQ(w.probe.done, 0);
    EXPECT_EQ(w.tweens().CountOn(w.mover()), 0);
    ASSERT_FALSE(w.probe.ticks.empty());
    EXPECT_GE(w.probe.ticks.back(), stopAt) << "no update after the stop";
    // The values rise from 0 to 10, so the first one at or above stopAt must also be the last; a
    // second would mean an update after the stop.
    EXPECT_EQ(std::count_if(w.probe.ticks.begin(), w.probe.ticks.end(), [&](float v) { return v >= stopAt; }), 1);
  }
}

TEST(Tweens, ASecondMoveOrScaleReplacesTheFirstWhoseCallbackNeverRuns) {
  for (const eng::TweenProperty* p : {&eng::TweenProperty::WorldPosition(), &eng::TweenProperty::LocalScale()}) {
    SCOPED_TRACE(p->name);
    TweenWorld w;
    eng::TweenRequest first = w.Request(*p, {10, 1, 1}, 1.0f);
    first.onComplete = "Done";
    w.tweens().Start(w.mover(), first);
    w.RunUntil(0.5);
    const eng::Vec3 halfway = p->read(*w.mover());
    // The position starts at 0 and the scale at 1, so halfway to 10 is 5 for the move and 1 + 9 *
    // 0.5 = 5.5 for the scale.
    EXPECT_NEAR(halfway.x, p == &eng::TweenProperty::LocalScale() ? 5.5f : 5.0f, 1e-3);
    eng::TweenRequest second = w.Request(*p, {halfway.x, 4, 1}, 1.0f);
    second.onComplete = "DoneWith";
    second.completeArg = 2;
    w.tweens().Start(w.mover(), second);
    // Already 1 before another frame runs: Start itself removes the older tween.
    EXPECT_EQ(w.tweens().CountOn(w.mover()), 1);
    // The first would have ended at 1.0 s and the second ends at 1.5 s, so both deadlines have
    // passed by then.
    w.RunUntil(2.0);
    EXPECT_EQ(w.probe.done, 0);
    EXPECT_EQ(w.probe.doneWith, std::vector<int>{2});
    // The first one stopped where it was: x never went on towards 10.
    EXPECT_EQ(p->read(*w.mover()), (eng::Vec3{halfway.x, 4, 1}));
  }
}

TEST(Tweens, AMoveAndAScaleOnOneObjectRunTogether) {
  TweenWorld w;
  w.tweens().Start(w.mover(), w.Request(eng::TweenProperty::WorldPosition(), {4, 0, 0}, 1.0f));
  w.tweens().Start(w.mover(), w.Request(eng::TweenProperty::LocalScale(), {3, 3, 3}, 1.0f));
  w.RunUntil(1.0);
  EXPECT_EQ(w.mover()->Position(), (eng::Vec3{4, 0, 0}));
  EXPECT_EQ(w.mover()->LocalScale(), (eng::Vec3{3, 3, 3}));
}

// How the tweened object dies: Destroy (the tween sees it in the same frame) or a scene
// load that frees it at once.
class TweenOnDeadObject : public ::testing::TestWithParam<bool> {};

TEST_P(TweenOnDeadObject, IsDroppedWithoutAnyCallback) {
  TweenWorld w;
  w.AddScene("Keep", R"({"objects": []})");
  eng::TweenRequest r = w.Request(eng::TweenProperty::PlainValue(), {1, 0, 0}, 0.5f);
  r.onUpdate = "Tick";
  r.onComplete = "Done";
  // The callback object survives the load; only the tweened object dies.
  w.engine.scenes.DontDestroyOnLoad(w.holder());
  w.tweens().Start(w.mover(), r);
  // The tween lasts half a second, so after three frames it is still running when its object dies.
  w.Frames(3);
  const size_t ticks = w.probe.ticks.size();
  if (GetParam())
    w.engine.scenes.Destroy(w.mover());
  else
    ASSERT_TRUE(w.Load("Keep"));
  w.Step(1.0);
  EXPECT_EQ(w.probe.ticks.size(), ticks);
  EXPECT_EQ(w.probe.done, 0);
  EXPECT_EQ(w.tweens().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Deaths, TweenOnDeadObject, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "destroyed" : "sceneReplaced"; });

TEST(Tweens, ADeadCallbackObjectIsNotCalledButTheTweenStillEnds) {
  TweenWorld w;
  eng::TweenRequest r = w.Request(eng::TweenProperty::WorldPosition(), {3, 0, 0}, 0.5f);
  r.onComplete = "Done";
  w.tweens().Start(w.mover(), r);
  // Destroyed before a single frame has run, so the callback object is gone well before the tween
  // ends at 0.5 s.
  w.engine.scenes.Destroy(w.holder());
  w.RunUntil(1.0);
  EXPECT_EQ(w.probe.done, 0);
  EXPECT_EQ(w.mover()->Position(), (eng::Vec3{3, 0, 0}));
}

TEST(Tweens, StopAllEndsEveryTweenOfThatObjectOnlyAndSilently) {
  TweenWorld w;
  eng::TweenRequest r = w.Request(eng::TweenProperty::WorldPosition(), {3, 0, 0}, 0.5f);
  r.onComplete = "Done";
  w.tweens().Start(w.mover(), r);
  w.tweens().Start(w.mover(), w.Request(eng::TweenProperty::LocalScale(), {2, 2, 2}, 0.5f));
  // The same property on another object: both the one-move rule and StopAll work per object, so
  // this tween runs to its end.
  w.tweens().Start(w.holder(), w.Request(eng::TweenProperty::WorldPosition(), {0, 5, 0}, 0.5f));
  w.Frames(5);
  // Five frames are about 0.083 s of the 0.5 s, so the move is caught early on its way to x = 3.
  const eng::Vec3 stoppedAt = w.mover()->Position();
  w.tweens().StopAll(w.mover());
  w.RunUntil(1.0);
  EXPECT_EQ(w.mover()->Position(), stoppedAt);
  EXPECT_EQ(w.probe.done, 0);
  EXPECT_EQ(w.holder()->Position(), (eng::Vec3{0, 5, 0}));
}

TEST(Tweens, AnUnknownCallbackNameIsLoggedWithObjectAndMethodAndTheTweenRunsOn) {
  TweenWorld w;
  eng::TweenRequest r = w.Request(eng::TweenProperty::WorldPosition(), {2, 0, 0}, 0.25f);
  r.onComplete = "NoSuchMethod";
  w.tweens().Start(w.mover(), r);
  // No frame has run yet, so it is Start that looks the name up and logs the miss.
  EXPECT_TRUE(w.Logged("Tween callback: object 'Holder' has no method 'NoSuchMethod'"));
  w.RunUntil(0.5);
  EXPECT_EQ(w.mover()->Position(), (eng::Vec3{2, 0, 0}));
}

TEST(Tweens, CallbacksMayStartTweensWhileThePoolGrows) {
  TweenWorld w;
  eng::TweenRequest r = w.Request(eng::TweenProperty::PlainValue(), {1, 0, 0}, 0.1f);
  r.onUpdate = "Tick";
  r.onComplete = "Flood";
  w.tweens().Start(w.mover(), r);
  eng::TweenRequest after = w.Request(eng::TweenProperty::PlainValue(), {1, 0, 0}, 0.2f);
  after.onComplete = "Done";
  w.tweens().Start(w.mover(), after);  // sits behind the one whose callback grows the pool
  // Flood runs at about 0.1 s, when the second tween still has 0.1 s to go; its Done shows that it
  // survived the growth. At 0.3 s the 300 one-second tweens are all still running.
  w.RunUntil(0.3);
  EXPECT_EQ(w.probe.done, 1);
  EXPECT_EQ(w.tweens().CountOn(w.holder()), 300);
}

TEST(Tweens, ZeroDurationEndsAtTheEndValueAndALoopOfNoLengthHoldsThere) {
  TweenWorld w;
  // With no duration there is no progress to measure. The tween must still reach its end value and
  // complete once, not once in each of the three frames.
  eng::TweenRequest once = w.Request(eng::TweenProperty::LocalScale(), {0, 0, 0}, 0.0f);
  once.onComplete = "Done";
  w.tweens().Start(w.mover(), once);
  eng::TweenRequest loop = w.Request(eng::TweenProperty::WorldPosition(), {1, 2, 0}, 0.0f);
  loop.loop = eng::LoopMode::Loop;
  w.tweens().Start(w.mover(), loop);
  w.Frames(3);
  EXPECT_EQ(w.probe.done, 1);
  EXPECT_EQ(w.mover()->LocalScale(), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(w.mover()->Position(), (eng::Vec3{1, 2, 0}));
}
