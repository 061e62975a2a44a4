// Immediate-mode GUI buttons: a button fires only for a press that went down inside it and
// was lifted inside it, and a pointer that went down on a GUI button never reaches the
// scene drawn under it.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Gui.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

std::vector<std::string>* heard = nullptr;

// The scene under the GUI: says which pointer events reached it.
class GuiUnderEar : public eng::Component {
  ENG_COMPONENT(GuiUnderEar)
 public:
  void Hear(const std::string& what) {
    if (heard) heard->push_back(what);
  }
  void Clicked() { Hear("scene click"); }
  void Began() { Hear("scene begin"); }
  void Dragged() { Hear("scene drag"); }
  void Ended() { Hear("scene end"); }
  static void Reflect(eng::TypeBuilder<GuiUnderEar>& t) {
    t.Method("Clicked", &GuiUnderEar::Clicked).Method("Began", &GuiUnderEar::Began);
    t.Method("Dragged", &GuiUnderEar::Dragged).Method("Ended", &GuiUnderEar::Ended);
  }
};
ENG_REGISTER(GuiUnderEar, "GuiUnderEar")

// A GUI button over the middle of the top half of the screen, while `show` is on.
class GuiPanelProbe : public eng::Component {
  ENG_COMPONENT(GuiPanelProbe)
 public:
  bool show = true;
  void OnGUI() override {
    if (show && eng::Gui::Button({760, 240, 400, 200}, "Go") && heard)
      heard->push_back("gui fired at frame " + std::to_string(eng::Time::frameCount()));
  }
  static void Reflect(eng::TypeBuilder<GuiPanelProbe>&) {}
};
ENG_REGISTER(GuiPanelProbe, "GuiPanelProbe")

// The GUI button covers design pixels x 760..1160, y 240..440 from the top: world x -2..2,
// y 1..3. Under it lie a scene button (left half, reaching one unit below the button) and a
// drag card (right half).
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Ear", "id": "ear", "components": [{"type": "GuiUnderEar"}]},
  {"name": "Under", "position": [-1, 1.5, 0], "components": [{"type": "Image"}, {"type": "UIRect", "size": [200, 300]},
     {"type": "Button", "onClick": [{"target": "@ear", "component": "GuiUnderEar", "method": "Clicked"}]}]},
  {"name": "Card", "position": [1, 2, 0], "components": [{"type": "Image"}, {"type": "UIRect", "size": [200, 200]},
     {"type": "DragEventRelay",
      "beginDrag": [{"target": "@ear", "component": "GuiUnderEar", "method": "Began"}],
      "drag": [{"target": "@ear", "component": "GuiUnderEar", "method": "Dragged"}],
      "endDrag": [{"target": "@ear", "component": "GuiUnderEar", "method": "Ended"}]}]},
  {"name": "Panel", "components": [{"type": "GuiPanelProbe"}]}
]})";

// Screen points (pixels from the bottom left).
const eng::Vec2 kOnUnder{860, 740};       // inside the GUI button, over the scene button
const eng::Vec2 kOnCard{1060, 740};       // inside the GUI button, over the drag card
const eng::Vec2 kOutside{960, 200};       // empty table, below the button
const eng::Vec2 kJustOut{1170, 740};      // 10 px right of the button
const eng::Vec2 kBelowOnUnder{860, 600};  // below the button, on the part of the scene button it leaves free

struct Overlay : TestWorld {
  Overlay() : TestWorld(false) {
    heard = &log;
    AddScene("S", kScene);
    EXPECT_TRUE(Load("S"));
    Frames(2);  // started, then one GUI pass: the button is known from here on
  }
  ~Overlay() { heard = nullptr; }
  void Press(eng::Vec2 at) {
    engine.input.MovePointer(at);
    engine.input.PressPointer();
    Frames(1);
  }
  // Moves there in a few frames, then lifts the pointer in the next.
  void ReleaseAt(eng::Vec2 at) {
    const eng::Vec2 from = engine.input.Pointer();
    for (int i = 1; i <= 4; ++i) {
      const float t = static_cast<float>(i) / 4;
      engine.input.MovePointer({from.x + (at.x - from.x) * t, from.y + (at.y - from.y) * t});
      Frames(1);
    }
    engine.input.ReleasePointer();
    Frames(1);
  }
  std::vector<std::string> log;
};

struct PressCase {
  const char* name;
  eng::Vec2 press, release;
  bool fires;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class GuiButtonPress : public ::testing::TestWithParam<PressCase> {};

}  // namespace

TEST_P(GuiButtonPress, FiresOnlyForAPressThatStartsAndEndsInsideIt) {
  Overlay w;
  w.Press(GetParam().press);
  w.ReleaseAt(GetParam().release);
  const int releaseFrame = static_cast<int>(w.engine.frameCount) - 1;
  std::vector<std::string> expected;
  if (GetParam().fires) expected.push_back("gui fired at frame " + std::to_string(releaseFrame));
  EXPECT_EQ(w.log, expected);
  w.Frames(3);  // fired in the pass of the release only
  EXPECT_EQ(w.log, expected);
}

INSTANTIATE_TEST_SUITE_P(Gui, GuiButtonPress,
                         ::testing::Values(PressCase{"insideThenInside", kOnUnder, kOnCard, true},
                                           PressCase{"outsideThenInside", kOutside, kOnUnder, false},
                                           PressCase{"insideThenOutside", kOnCard, kJustOut, false},
                                           PressCase{"insideThenOutsideOverTheSceneButton", kOnCard, kBelowOnUnder,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Gui, APressAndReleaseWithinOneFrameCountWhereThePressWas) {
  Overlay w;
  // The host may see both edges in one frame: down inside, up just outside.
  w.engine.input.MovePointer(kOnUnder);
  w.engine.input.PressPointer();
  w.engine.input.MovePointer(kJustOut);
  w.engine.input.ReleasePointer();
  w.Frames(1);
  EXPECT_TRUE(w.log.empty());
  w.engine.input.MovePointer(kOnUnder);
  w.engine.input.PressPointer();
  w.engine.input.ReleasePointer();
  w.Frames(1);
  EXPECT_EQ(w.log, std::vector<std::string>{"gui fired at frame " + std::to_string(w.engine.frameCount - 1)});
}

TEST(Gui, TheSceneButtonUnderAGuiButtonGetsNoTapAndDoesNotShrink) {
  Overlay w;
  eng::GameObject* under = w.Get("Under");
  w.Press(kOnUnder);
  w.Frames(2);
  EXPECT_EQ(under->LocalScale().x, 1.0f);  // no press look: the scene never saw the press
  w.engine.input.ReleasePointer();
  w.Frames(1);
  EXPECT_EQ(w.log.size(), 1u);
  EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "scene click"), 0);
}

TEST(Gui, ADragStartedOnAGuiButtonNeverReachesTheCardUnderIt) {
  Overlay w;
  w.Press(kOnCard);
  w.ReleaseAt(kOutside);  // far past the drag threshold, off the button
  EXPECT_TRUE(w.log.empty());
}

TEST(Gui, WithTheGuiButtonGoneTheSceneUnderItTakesTapsAndDragsAgain) {
  Overlay w;
  w.Get("Panel")->GetComponent<GuiPanelProbe>()->show = false;
  w.Frames(1);  // a pass without the button
  w.Press(kOnUnder);
  w.ReleaseAt(kOnUnder);
  w.Press(kOnCard);
  w.ReleaseAt(kOutside);
  ASSERT_GE(w.log.size(), 3u);
  EXPECT_EQ(w.log.front(), "scene click");
  EXPECT_EQ(w.log[1], "scene begin");
  EXPECT_EQ(w.log.back(), "scene end");
}

TEST(Gui, TheSceneButtonBesideTheGuiButtonStillTakesTaps) {
  Overlay w;
  w.Press(kBelowOnUnder);
  w.ReleaseAt(kBelowOnUnder);
  EXPECT_EQ(w.log, std::vector<std::string>{"scene click"});
}
