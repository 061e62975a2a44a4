// The window's mouse, touch and keys reach the game as the one pointer and key 27, through
// the letterbox (a 1280x720 window on SDL's dummy video driver, drawn in software).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/host/SdlHost.h"
#include "platform/scene/ui/Toggle.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

int escapes = 0;

class EscapeCounter : public eng::Component {
  ENG_COMPONENT(EscapeCounter)
 public:
  void Update() override {
    if (eng::Input::GetKeyDown(eng::kKeyEscape)) ++escapes;
  }
  static void Reflect(eng::TypeBuilder<EscapeCounter>&) {}
};
ENG_REGISTER(EscapeCounter, "EscapeCounter")

// A 200x200 px switch at world (3, -2): design (1260, 340), window (840, 493.3) at 2/3 scale.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Keys", "components": [{"type": "EscapeCounter"}]},
  {"name": "Switch", "position": [3, -2, 0], "components": [
    {"type": "UIRect", "size": [200, 200]}, {"type": "Image"}, {"type": "Toggle", "isOn": false}]}
]})";
constexpr float kX = 840, kY = 1480 / 3.0f;

struct Window : TestWorld {
  Window() : TestWorld(false) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    AddScene("S", kScene);
    eng::HostSettings s;
    s.windowWidth = 1280, s.windowHeight = 720;
    std::string error;
    opened = host.Open(s, error);
    EXPECT_TRUE(opened) << error;
    EXPECT_TRUE(Load("S"));
    escapes = 0;
  }
  bool IsOn() { return Get("Switch")->GetComponent<eng::Toggle>()->isOn(); }
  void Mouse(Uint32 type, float x, float y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<Sint32>(x), e.motion.y = static_cast<Sint32>(y), e.motion.which = which;
    } else {
      e.button.x = static_cast<Sint32>(x), e.button.y = static_cast<Sint32>(y), e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
    }
    SDL_PushEvent(&e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x / 1280, e.tfinger.y = y / 720;
    SDL_PushEvent(&e);
  }
  eng::SdlHost host{engine};
  bool opened = false;
};

}  // namespace

TEST(HostInput, AMouseClickOnTheWindowTapsTheObjectUnderIt) {
  Window w;
  ASSERT_TRUE(w.opened);
  w.Mouse(SDL_MOUSEBUTTONDOWN, kX, kY);
  ASSERT_TRUE(w.host.HostFrame());
  w.Mouse(SDL_MOUSEBUTTONUP, kX, kY);
  ASSERT_TRUE(w.host.HostFrame());
  EXPECT_TRUE(w.IsOn());
  EXPECT_NEAR(w.engine.input.Pointer().x, 1260, 1.5);  // design pixels, y from the bottom
  EXPECT_NEAR(w.engine.input.Pointer().y, 340, 1.5);

  // A click beside it, past the switch's edge (100 design px = 67 window px), misses.
  w.Mouse(SDL_MOUSEBUTTONDOWN, kX + 80, kY);
  w.host.HostFrame();
  w.Mouse(SDL_MOUSEBUTTONUP, kX + 80, kY);
  w.host.HostFrame();
  EXPECT_TRUE(w.IsOn());
}

TEST(HostInput, AClickWhoseDownAndUpArriveInOneFrameCountsWhereItWentDown) {
  Window w;
  ASSERT_TRUE(w.opened);
  // Down beside the switch and up on it, both before one frame: no tap of the switch.
  w.Mouse(SDL_MOUSEBUTTONDOWN, kX + 80, kY);
  w.Mouse(SDL_MOUSEBUTTONUP, kX, kY);
  w.host.HostFrame();
  EXPECT_FALSE(w.IsOn());
  EXPECT_NEAR(w.engine.input.PressPosition().x, 1380, 1.5);
  // Down and up on it within one frame: a tap.
  w.Mouse(SDL_MOUSEBUTTONDOWN, kX, kY);
  w.Mouse(SDL_MOUSEBUTTONUP, kX, kY);
  w.host.HostFrame();
  EXPECT_TRUE(w.IsOn());
}

TEST(HostInput, TheFirstFingerIsThePointerAndTouchCopiesOfTheMouseAreIgnored) {
  Window w;
  ASSERT_TRUE(w.opened);
  w.Finger(SDL_FINGERDOWN, 7, kX, kY);
  w.Finger(SDL_FINGERDOWN, 8, 10, 10);                      // a second finger elsewhere
  w.Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of a touch
  w.host.HostFrame();
  w.Finger(SDL_FINGERUP, 8, 10, 10);
  w.Finger(SDL_FINGERUP, 7, kX, kY);
  w.host.HostFrame();
  EXPECT_TRUE(w.IsOn());
}

TEST(HostInput, EscapeIsKey27AndClosingTheWindowEndsTheLoop) {
  Window w;
  ASSERT_TRUE(w.opened);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  ASSERT_TRUE(w.host.HostFrame());
  w.host.HostFrame();
  EXPECT_EQ(escapes, 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(w.host.HostFrame());
}
