// The design screen fits any window with bars on the spare sides, and a window point goes to
// design pixels, through the camera to the world, and back to the same window point.
#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"
#include "platform/scene/Camera.h"
#include "support/TestWorld.h"

using eng::Letterbox;
using eng::Vec2;
using eng::Vec3;

namespace {

struct Fit {
  int w, h;
  float scale, left, top;
};

}  // namespace

TEST(Letterbox, FitsTheDesignScreenWithBarsOnTheSpareSides) {
  const Fit cases[] = {
      {1920, 1080, 1.0f, 0, 0},                                             // the design size itself
      {1280, 720, 2.0f / 3, 0, 0},                                          // same shape, smaller
      {1000, 1000, 1000 / 1920.0f, 0, (1000 - 1080 * 1000 / 1920.0f) / 2},  // square: bars above and below
      {3000, 1080, 1.0f, 540, 0},                                           // wide: bars left and right
      {800, 1200, 800 / 1920.0f, 0, (1200 - 1080 * 800 / 1920.0f) / 2},     // a phone held upright
  };
  for (const Fit& c : cases) {
    const Letterbox box(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(box.Scale(), c.scale, 1e-5);
    EXPECT_NEAR(box.Left(), c.left, 1e-3);
    EXPECT_NEAR(box.Top(), c.top, 1e-3);
    // The design screen's corners land on the fitted rectangle, y flipped.
    const Vec2 topLeft = box.DesignToWindow({0, 1080});
    const Vec2 bottomRight = box.DesignToWindow({1920, 0});
    EXPECT_NEAR(topLeft.x, c.left, 1e-3);
    EXPECT_NEAR(topLeft.y, c.top, 1e-3);
    EXPECT_NEAR(bottomRight.x, c.w - c.left, 1e-2);
    EXPECT_NEAR(bottomRight.y, c.h - c.top, 1e-2);
  }
}

// The pixels the screen covers are those whose centres fall inside it, as a GPU fills a
// picture drawn edge to edge: a clip one pixel wider shows a sliver of what lies under it.
TEST(Letterbox, CoversThePixelsWhoseCentresFallOnTheScreen) {
  // Phones whose fitted screens end between pixels: 915x412 CSS pixels at 2, 2.625 and 3.5
  // device pixels each, 800x360 at 2.75; and a square window, bars above and below.
  const int windows[][2] = {{1830, 824}, {2401, 1081}, {3202, 1442}, {2200, 990}, {1000, 1000}, {1920, 1080}};
  for (const auto& win : windows) {
    const Letterbox box(win[0], win[1]);
    const Letterbox::Pixels p = box.CoveredPixels();
    SCOPED_TRACE(std::to_string(win[0]) + "x" + std::to_string(win[1]));
    const auto inside = [](int i, float from, float size) { return i + 0.5f >= from && i + 0.5f < from + size; };
    for (int x = 0; x < win[0]; ++x)
      ASSERT_EQ(x >= p.x && x < p.x + p.w, inside(x, box.Left(), box.Width())) << "column " << x;
    for (int y = 0; y < win[1]; ++y)
      ASSERT_EQ(y >= p.y && y < p.y + p.h, inside(y, box.Top(), box.Height())) << "row " << y;
  }
}

TEST(Letterbox, TouchesOnTheBarsFallOutsideTheDesignScreen) {
  const Letterbox box(3000, 1080);
  EXPECT_FALSE(box.Covers({100, 500}));
  EXPECT_TRUE(box.Covers({1500, 500}));
  EXPECT_LT(box.WindowToDesign({100, 500}).x, 0);
}

TEST(Letterbox, WindowPointToWorldAndBackThroughTheCamera) {
  testing_world::TestWorld w(false);
  w.AddScene("S",
             R"({"objects": [{"name": "Main Camera", "position": [1, -2, -10], "components": [{"type": "Camera"}]}]})");
  ASSERT_TRUE(w.Load("S"));
  eng::Camera* cam = eng::Camera::Main();
  ASSERT_NE(cam, nullptr);

  const Letterbox box(1000, 1000);  // bars above and below
  // The window's centre is the camera's centre whatever the window's shape.
  const Vec3 centre = cam->ScreenToWorldPoint({box.WindowToDesign({500, 500}).x, box.WindowToDesign({500, 500}).y, 10});
  EXPECT_NEAR(centre.x, 1, 1e-4);
  EXPECT_NEAR(centre.y, -2, 1e-4);
  // The top left of the fitted screen is the world's top left corner (y up in the world).
  const Vec2 corner = box.WindowToDesign({0, box.Top()});
  const Vec3 world = cam->ScreenToWorldPoint({corner.x, corner.y, 10});
  EXPECT_NEAR(world.x, 1 - 9.6f, 1e-3);
  EXPECT_NEAR(world.y, -2 + 5.4f, 1e-3);

  for (Vec2 touch : {Vec2{12, 300}, Vec2{640, 700}, Vec2{999, 240.5f}}) {
    const Vec2 design = box.WindowToDesign(touch);
    const Vec3 onWorld = cam->ScreenToWorldPoint({design.x, design.y, 10});
    const Vec3 back = cam->WorldToScreenPoint(onWorld);
    const Vec2 again = box.DesignToWindow({back.x, back.y});
    EXPECT_NEAR(again.x, touch.x, 1e-2);
    EXPECT_NEAR(again.y, touch.y, 1e-2);
  }
}
