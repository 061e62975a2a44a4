// The breathing button: the cosine pulse on real time with its exact float arithmetic, held
// still by a group that cannot be used, and taps raising the scene's listeners every time.
#include <gtest/gtest.h>

#include <numbers>

#include "helpers/CustomButton.h"
#include "platform/scene/ui/GroupAlpha.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// Not owned: it points at the log of the latest Buttons. The probe is built by the scene loader
// from its type name, so the log reaches it through this pointer, and a Buttons must be alive
// whenever a listener runs.
std::vector<std::string>* heard = nullptr;

class ClickProbe : public eng::Component {
  ENG_COMPONENT(ClickProbe)
 public:
  void First() { heard->push_back("First"); }
  void Second() { heard->push_back("Second"); }
  // These strings are what the scene's "method" entries refer to, so a rename here must be made in
  // the JSON below as well.
  static void Reflect(eng::TypeBuilder<ClickProbe>& t) {
    t.Method("First", &ClickProbe::First).Method("Second", &ClickProbe::Second);
  }
};
ENG_REGISTER(ClickProbe, "ClickProbe")

struct Buttons : TestWorld {
  std::vector<std::string> log;
  Buttons() : TestWorld(false) {
    // Set before the scene loads, so the probe has somewhere to write from the moment it exists.
    heard = &log;
    // Still has scale 2 but startScale 3, so a test can tell which of the two is in force. Wired
    // stands at x = 4, apart from the objects that give no position.
    AddScene("S", R"({"objects": [
      {"name": "Plain", "components": [{"type": "Image"}, {"type": "CustomButton"}]},
      {"name": "Still", "scale": 2, "components": [{"type": "CustomButton", "Pulsate": false, "startScale": [3, 3, 3]}]},
      {"name": "Grouped", "components": [{"type": "CustomButton"}, {"type": "GroupAlpha"}]},
      {"name": "Wired", "position": [4, 0, 0], "components": [{"type": "Image"}, {"type": "CustomButton",
        "OnClick": [{"target": "@probe", "component": "ClickProbe", "method": "First"},
                    {"target": "@probe", "component": "ClickProbe", "method": "Second"}]}]},
      {"name": "Probe", "id": "probe", "components": [{"type": "ClickProbe"}]}]})");
    EXPECT_TRUE(Load("S"));
    Frames(1);
  }
  CustomButton* Button(const std::string& name) { return Get(name)->GetComponent<CustomButton>(); }
  // One pulse at real time `t` seconds.
  eng::Vec3 ScaleAt(const std::string& name, double t) {
    // Sets the clock outright and updates this one button by hand, so the scale belongs to exactly
    // `t` with no frame step added. Times may go backwards between calls, since the pulse depends
    // on the current time alone.
    engine.realtime = t;
    Button(name)->Update();
    return Get(name)->LocalScale();
  }
};

constexpr double kPi = std::numbers::pi;

}  // namespace

TEST(CustomButton, WithTheDefaultsItSwingsBetweenNineAndElevenTenthsEveryQuarterTurnOfPi) {
  Buttons b;
  // The scale is 1 + 0.1 * cos(4t): at pi/8 the cosine is 0 and gives 1.0, at pi/4 it is -1 and
  // gives 0.9, and at pi/2 a full turn is done and it is back at 1.1.
  const std::vector<std::pair<double, float>> cases = {{0, 1.1f}, {kPi / 8, 1.0f}, {kPi / 4, 0.9f}, {kPi / 2, 1.1f}};
  for (const auto& [t, expected] : cases) {
    const eng::Vec3 s = b.ScaleAt("Plain", t);
    EXPECT_NEAR(s.x, expected, 1e-6) << "t = " << t;
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.y, s.z);
  }
  // The top of the swing is the float sum of the rest scale and the rounded amplitude.
  EXPECT_EQ(b.ScaleAt("Plain", 0).x, 1.0f + 0.1f);
}

TEST(CustomButton, ThePulseFollowsRealTimeEvenWhenGameTimeStands) {
  Buttons b;
  b.engine.timeScale = 0;
  b.Frames(3);
  const float before = b.Get("Plain")->LocalScale().x;
  b.Frames(10);
  EXPECT_NE(b.Get("Plain")->LocalScale().x, before);
  // The expected value is worked out from the clock as the frames left it, so the test need not
  // know how long a frame lasts.
  EXPECT_NEAR(b.Get("Plain")->LocalScale().x, 1.0f + 0.1f * std::cos(static_cast<float>(b.engine.realtime) * 4.0f),
              1e-5);
}

TEST(CustomButton, WithoutPulsateTheSceneScaleStaysAndTheRestScaleIsNotApplied) {
  Buttons b;
  b.Frames(20);
  EXPECT_EQ(b.Get("Still")->LocalScale().x, 2.0f);
  // At pi/4 the default pulse is at its lowest, so a button that still pulsed would show it here.
  EXPECT_EQ(b.ScaleAt("Still", kPi / 4).x, 2.0f);
}

TEST(CustomButton, AGroupThatCannotBeUsedHoldsThePulseWhereItWas) {
  Buttons b;
  auto* group = b.Get("Grouped")->GetComponent<eng::GroupAlpha>();
  EXPECT_NEAR(b.ScaleAt("Grouped", kPi / 4).x, 0.9f, 1e-6) << "an interactable group lets it run";
  EXPECT_TRUE(b.Button("Grouped")->IsEnabled());
  group->interactable = false;
  // The clock has moved to pi/2, where a running pulse would give 1.1; staying at 0.9 shows the
  // update left the scale alone.
  EXPECT_NEAR(b.ScaleAt("Grouped", kPi / 2).x, 0.9f, 1e-6) << "kept at its last pulsed scale, not the rest scale";
  EXPECT_FALSE(b.Button("Grouped")->IsEnabled());
  group->interactable = true;
  EXPECT_NEAR(b.ScaleAt("Grouped", kPi / 2).x, 1.1f, 1e-6) << "resumes at the phase of the current time";
  EXPECT_NEAR(b.ScaleAt("Plain", kPi / 2).x, 1.1f, 1e-6) << "no group at all: it pulses";
}

TEST(CustomButton, EveryTapCallsBothListenersInTheirOrder) {
  Buttons b;
  for (int i = 0; i < 3; ++i) {
    b.Tap("Wired");
    b.Frames(2);
  }
  // The order is that of the OnClick array in the scene, repeated whole for each of the three
  // taps.
  EXPECT_EQ(b.log, (std::vector<std::string>{"First", "Second", "First", "Second", "First", "Second"}));
  // A tap does not stop the breathing: the button still invites the next tap.
  EXPECT_NEAR(b.ScaleAt("Wired", kPi / 4).x, 0.9f, 1e-6);
  EXPECT_NEAR(b.ScaleAt("Wired", kPi / 2).x, 1.1f, 1e-6);
}

TEST(CustomButton, OnlyListenersWiredInTheSceneMakeATapDoSomething) {
  Buttons b;
  int runtimeCalls = 0;
  CustomButton* plain = b.Button("Plain");
  // The counter is captured by reference, so this listener must not be raised after the test's
  // locals are gone.
  plain->OnClick.AddListener(plain, [&] { ++runtimeCalls; });
  b.Tap("Plain");
  b.Frames(2);
  EXPECT_EQ(runtimeCalls, 0) << "no authored listener: the tap does nothing";
  // With an authored listener the run-time ones run too, after it.
  CustomButton* wired = b.Button("Wired");
  // Writes to the same log as the probe, so the comparison below checks the order as well as the
  // calls. The earlier tap on Plain adds nothing to it.
  wired->OnClick.AddListener(wired, [&] { heard->push_back("runtime"); });
  b.Tap("Wired");
  b.Frames(2);
  EXPECT_EQ(b.log, (std::vector<std::string>{"First", "Second", "runtime"}));
}
