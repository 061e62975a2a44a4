// Frame order, timed self-calls, routines, surviving objects and end-of-frame destroys.
#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// Null outside a Journaled test. The components check it before writing, so those that live or die
// without a journal stay silent.
std::vector<std::string>* journal = nullptr;

// A component that writes what happens to it into the journal.
class Recorder : public eng::Component {
  ENG_COMPONENT(Recorder)
 public:
  // Filled from the scene file before Awake runs, which is why even the awake notes carry it.
  std::string label;
  void Awake() override { Note("awake"); }
  void Start() override { Note("start"); }
  void OnDestroy() override { Note("destroy"); }
  void A() { Note("A"); }
  void B() { Note("B"); }
  void C() { Note("C"); }
  void Takes(int n) { Note("takes " + std::to_string(n)); }
  // Notes both sides of the wait, so a test can tell a routine that has started from one that has
  // resumed. It uses the component again after the wait, so it must not resume once that component
  // is gone.
  eng::Routine Wait(float s) {
    Note("wait");
    co_await eng::WaitForSeconds(s);
    Note("waited");
  }
  void Note(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
  // Invoke, CallMethod and the scene files find methods by these names. Wait is not listed because
  // the tests start it directly.
  static void Reflect(eng::TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label).Method("A", &Recorder::A).Method("B", &Recorder::B).Method("C", &Recorder::C);
    t.Method("Takes", &Recorder::Takes);
  }
};
ENG_REGISTER(Recorder, "Recorder")

struct Journaled : TestWorld {
  Journaled() : TestWorld(false) { journal = &notes; }
  // The notes are destroyed before the TestWorld base, whose teardown may still destroy
  // components. Clearing the pointer first keeps their destroy notes from reaching a dead vector.
  ~Journaled() { journal = nullptr; }
  std::vector<std::string> notes;
};

const char* kTwo = R"({"objects": [
  {"name": "One", "components": [{"type": "Recorder", "label": "one"}]},
  {"name": "Two", "tag": "Keep", "components": [{"type": "Recorder", "label": "two"}]}]})";

}  // namespace

TEST(TimedCalls, CallsDueInOneFrameRunInSchedulingOrder) {
  Journaled w;
  w.AddScene("S", kTwo);
  ASSERT_TRUE(w.Load("S"));
  auto* one = w.Get("One")->GetComponent<Recorder>();
  // Drops the two awake notes. Start has not run yet, as no frame has passed, so the start notes
  // still come first in the list below.
  w.notes.clear();
  // C is scheduled first with the longest delay; all three fall due in the same frame.
  one->Invoke("C", 0.5f);
  // The frames near the end are at 29/60 = 0.483 and 30/60 = 0.5, so delays of 0.49, 0.495 and 0.5
  // all fall due in the latter. Running them by due time would give B, A, C; the order of
  // scheduling gives C, A, B.
  one->Invoke("A", 0.495f);
  one->Invoke("B", 0.49f);
  w.RunUntil(0.5);
  EXPECT_EQ(w.notes, (std::vector<std::string>{"one:start", "two:start", "one:C", "one:A", "one:B"}));
}

TEST(TimedCalls, DueAtTheFrameWhoseTimeReachesTheDelay) {
  Journaled w;
  w.AddScene("S", kTwo);
  ASSERT_TRUE(w.Load("S"));
  w.Frames(1);  // t = 0: Start
  auto* one = w.Get("One")->GetComponent<Recorder>();
  double at = -1;
  w.notes.clear();
  one->Invoke("A", 1.0f);
  // The limit of 2 s makes a call that never comes fail the check instead of looping for ever.
  while (w.notes.empty() && w.engine.time < 2) {
    w.Frames(1);
    at = w.engine.time;
  }
  // The call has to come in the frame at 1.0 itself. Rounding in the summed frame times must not
  // push it to the next one, at about 1.017.
  EXPECT_NEAR(at, 1.0, 1e-9);
}

TEST(TimedCalls, UnknownMethodIsAClearErrorAndWrongArgumentsAreRefused) {
  Journaled w;
  w.AddScene("S", kTwo);
  ASSERT_TRUE(w.Load("S"));
  auto* one = w.Get("One")->GetComponent<Recorder>();
  one->Invoke("Nope", 0.1f);
  EXPECT_TRUE(w.Logged("class Recorder has no method 'Nope'"));
  // The name is looked up when the call is scheduled, so a bad one is reported at once and leaves
  // nothing waiting.
  EXPECT_EQ(w.engine.PendingCalls(), 0u);
  EXPECT_FALSE(one->CallMethod("Nope"));
  w.notes.clear();
  // True means only that the method was found. The text does not fit its int parameter, so the
  // body is not run and the refusal goes to the log.
  EXPECT_TRUE(one->CallMethod("Takes", eng::Arg{std::string("x")}));
  EXPECT_TRUE(w.notes.empty());
  EXPECT_TRUE(w.Logged("Recorder.Takes takes an int, was given a text"));
  one->CallMethod("Takes", eng::Arg{7});
  EXPECT_EQ(w.notes, std::vector<std::string>{"one:takes 7"});
}

TEST(TimedCalls, CallsAndRoutinesDieWithTheirObject) {
  Journaled w;
  w.AddScene("S", kTwo);
  ASSERT_TRUE(w.Load("S"));
  w.Frames(1);
  auto* one = w.Get("One")->GetComponent<Recorder>();
  one->Invoke("A", 0.2f);
  one->StartCoroutine(one->Wait(0.2f));
  w.engine.scenes.Destroy(w.Get("One"));
  // Clearing after Destroy loses nothing: the object really goes at the end of the next frame, so
  // its destroy note is still to come. The routine's first note is already written and is dropped
  // here.
  w.notes.clear();
  // Runs well past the 0.2 s at which both the call and the routine would have been due.
  w.Step(0.5);
  EXPECT_EQ(w.notes, std::vector<std::string>{"one:destroy"});
}

TEST(Routines, RunToTheFirstWaitAtOnceAndResumeAfterIt) {
  Journaled w;
  w.AddScene("S", kTwo);
  ASSERT_TRUE(w.Load("S"));
  w.Frames(1);
  auto* two = w.Get("Two")->GetComponent<Recorder>();
  w.notes.clear();
  two->StartCoroutine(two->Wait(0.25f));
  // No frame has run since the start, so the part before the first wait ran inside StartCoroutine.
  EXPECT_EQ(w.notes, std::vector<std::string>{"two:wait"});
  w.RunUntil(0.2);
  EXPECT_EQ(w.notes.size(), 1u);
  w.RunUntil(0.25);
  EXPECT_EQ(w.notes.back(), "two:waited");
}

TEST(Scenes, SurvivingObjectsStayAndDestroysWaitForTheEndOfTheFrame) {
  Journaled w;
  w.AddScene("S", kTwo);
  w.AddScene("T", R"({"objects": [{"name": "Three", "components": [{"type": "Recorder", "label": "three"}]}]})");
  ASSERT_TRUE(w.Load("S"));
  w.Frames(1);
  eng::GameObject* two = w.Get("Two");
  w.engine.scenes.DontDestroyOnLoad(two);
  // A weak reference can be asked after the destroy whether the object still exists; a plain
  // pointer could not.
  eng::WeakRef one(w.Get("One"));
  w.engine.scenes.Destroy(one.Get());
  // Still there until the frame ends, but no longer found.
  EXPECT_TRUE(one);
  EXPECT_EQ(w.engine.scenes.Find("One"), nullptr);
  w.Frames(1);
  EXPECT_FALSE(one);
  w.notes.clear();
  w.engine.scenes.LoadScene("T");
  w.Frames(1);
  EXPECT_EQ(w.engine.scenes.ActiveName(), "T");
  EXPECT_EQ(w.engine.scenes.FindWithTag("Keep"), two);
  // The new scene is built at the end of the frame that asked for it, so its object is awake but
  // gets Start only in the next frame. Two was kept, so it adds neither a destroy nor a second
  // awake.
  EXPECT_EQ(w.notes, std::vector<std::string>{"three:awake"});
  w.Frames(1);
  EXPECT_EQ(w.notes.back(), "three:start");
}

TEST(Scenes, ComponentsAwakeInFileOrderAfterTheSceneIsBuilt) {
  Journaled w;
  w.AddScene("S", R"({"objects": [{"name": "P", "components": [{"type": "Recorder", "label": "p"}],
     "children": [{"name": "C", "components": [{"type": "Recorder", "label": "c"}]}]},
     {"name": "Q", "components": [{"type": "Recorder", "label": "q"}]}]})");
  ASSERT_TRUE(w.Load("S"));
  // Depth first: a parent, then its children, then the next object at the top.
  EXPECT_EQ(w.notes, (std::vector<std::string>{"p:awake", "c:awake", "q:awake"}));
}

struct BrokenCase {
  const char* name;
  const char* json;
  const char* expected;  // part of the one error line
};

class BrokenScene : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScene, NamesFileObjectAndFieldAndLoadsNothing) {
  Journaled w;
  w.AddScene("Good", R"({"objects": [{"name": "Stay"}]})");
  ASSERT_TRUE(w.Load("Good"));
  // Built directly first, because the build result holds the error list. The load further down
  // then checks what the running engine does with the same text.
  eng::SceneBuild b = eng::BuildScene("Bad", GetParam().json, "Bad.json", w.engine.assets);
  ASSERT_FALSE(b.errors.empty());
  EXPECT_NE(b.errors[0].find(GetParam().expected), std::string::npos) << b.errors[0];
  w.AddScene("Bad", GetParam().json);
  EXPECT_FALSE(w.Load("Bad"));
  EXPECT_EQ(w.engine.scenes.ActiveName(), "Good");
  // The failed load must leave the scene that was running in place, objects included.
  EXPECT_NE(w.engine.scenes.Find("Stay"), nullptr);
  EXPECT_TRUE(w.notes.empty());  // nothing of the broken scene woke up
}

// Paths in the expected texts name parents too, as in A/B for a child. Each text is searched for
// inside the first error, so it need not be the whole line.
INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenScene,
    ::testing::Values(BrokenCase{"syntax", R"({"objects": [ {"name": "A" ]})", "Bad.json: syntax error"},
                      BrokenCase{"unknownField", R"({"objects": [{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Recorder", "lable": "x"}]}]}]})",
                                 "Bad.json: A/B: Recorder.lable: unknown field"},
                      BrokenCase{"wrongType",
                                 R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": 3}]}]})",
                                 "Bad.json: A: Recorder.label: expected a text"},
                      BrokenCase{"dangling", R"({"objects": [{"name": "A", "components": [{"type": "Button",
            "onClick": [{"target": "@nobody", "component": "Recorder", "method": "A"}]}]}]})",
                                 "Bad.json: A: Button.onClick[0]: dangling reference @nobody"},
                      BrokenCase{"unknownMethod",
                                 R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Recorder"},
            {"type": "Button", "onClick": [{"target": "@a", "component": "Recorder", "method": "Z"}]}]}]})",
                                 "class Recorder has no method 'Z'"},
                      BrokenCase{"unknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                                 "A: Nope.type: unknown component type"},
                      BrokenCase{"objectField", R"({"objects": [{"name": "A", "postion": [1, 2, 3]}]})",
                                 "Bad.json: A: postion: unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transforms, ReparentingKeepsOrMovesTheWorldPlacement) {
  TestWorld w(false);
  w.AddScene("S", R"({"objects": [{"name": "P", "position": [2, 0, 0], "rotation": 90, "scale": 2},
                                   {"name": "X", "position": [1, 1, 0]}]})");
  ASSERT_TRUE(w.Load("S"));
  eng::GameObject* p = w.Get("P");
  eng::GameObject* x = w.Get("X");
  // Keeping the world placement means new local values: under a parent of scale 2, X needs a local
  // scale of 0.5 to stay at 1 in the world.
  x->SetParent(p, true);
  EXPECT_NEAR(x->Position().x, 1, 1e-5);
  EXPECT_NEAR(x->Position().y, 1, 1e-5);
  EXPECT_NEAR(x->LossyScale().x, 1, 1e-5);
  // Back at the top with its world placement kept, X has local position (1, 1) and scale 1 again,
  // which the next step builds on.
  x->SetParent(nullptr, true);
  x->SetParent(p, false);  // local values kept: (1,1) scaled by 2, turned 90 degrees, moved by (2,0)
  // Scaling gives (2, 2), the quarter turn makes it (-2, 2), and adding P's position (2, 0) gives
  // (0, 2).
  EXPECT_NEAR(x->Position().x, 0, 1e-5);
  EXPECT_NEAR(x->Position().y, 2, 1e-5);
  EXPECT_EQ(x->SiblingIndex(), 0);
}

namespace {

// Notes each frame step it is reached in.
class Stepper : public eng::Component {
  ENG_COMPONENT(Stepper)
 public:
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnGUI() override { Note("gui"); }
  void OnDestroy() override { Note("destroy"); }
  bool HandlesClick() const override { return true; }
  void OnPointerClick(const eng::PointerEvent&) override { Note("click"); }
  void Timed() { Note("timed"); }
  // Even a wait of 0 suspends the routine, so its note comes from the frame's routine step and not
  // from inside StartCoroutine.
  eng::Routine Later() {
    co_await eng::WaitForSeconds(0);
    Note("routine");
  }
  void Note(const char* what) {
    if (journal) journal->push_back(what);
  }
  static void Reflect(eng::TypeBuilder<Stepper>& t) { t.Method("Timed", &Stepper::Timed); }
};
ENG_REGISTER(Stepper, "Stepper")

struct NoteSystem : eng::FrameSystem {
  // Marks the point in the frame at which the engine advances its systems, whatever the times
  // passed in.
  void Advance(double, double) override {
    if (journal) journal->push_back("tweens");
  }
};

}  // namespace

TEST(Frame, StepsRunInTheDocumentedOrder) {
  Journaled w;
  w.AddScene("S", R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Thing", "components": [{"type": "Stepper"}, {"type": "Image"}]}]})");
  ASSERT_TRUE(w.Load("S"));
  NoteSystem system;
  w.engine.AddSystem(&system);
  w.engine.renderHook = [&] { w.notes.push_back("render"); };
  w.engine.scenes.onLoaded.push_back([&](const std::string&) { w.notes.push_back("loaded"); });
  eng::GameObject* thing = w.Get("Thing");
  auto* stepper = thing->GetComponent<Stepper>();
  // The timed call and the routine are used up in the first frame, whose notes are cleared, so the
  // list below holds neither them nor start.
  stepper->Invoke("Timed", 0);
  stepper->StartCoroutine(stepper->Later());
  w.engine.input.MovePointer({960, 540});
  // Pressed in the first frame and released in the second, so the click falls in the frame being
  // checked.
  w.engine.input.PressPointer();
  w.Frames(1);
  w.notes.clear();
  w.engine.input.ReleasePointer();
  w.engine.scenes.LoadScene("S");  // replaces the scene at the end of this frame
  w.Frames(1);
  // The engine was given a pointer to a local that is destroyed before the world is, so it has to
  // be taken out first.
  w.engine.RemoveSystem(&system);
  // Input comes first and the scene change last. The old Thing is destroyed before the new scene
  // reports itself loaded, and the new one has no start note yet, since that waits for the next
  // frame.
  EXPECT_EQ(w.notes, (std::vector<std::string>{"click", "update", "tweens", "gui", "render", "destroy", "loaded"}));
}

TEST(Frame, FirstFrameStartsThenTimedCallsThenRoutines) {
  Journaled w;
  w.AddScene("S", R"({"objects": [{"name": "Thing", "components": [{"type": "Stepper"}]}]})");
  ASSERT_TRUE(w.Load("S"));
  auto* stepper = w.Get("Thing")->GetComponent<Stepper>();
  stepper->StartCoroutine(stepper->Later());  // scheduled first, but routines run after timed calls
  stepper->Invoke("Timed", 0);
  w.Frames(1);
  // Both delays are 0, so everything falls due in the first frame and only the order of the
  // frame's steps decides. Update comes before the timed calls, and OnGUI after the routines.
  EXPECT_EQ(w.notes, (std::vector<std::string>{"start", "update", "timed", "routine", "gui"}));
}
