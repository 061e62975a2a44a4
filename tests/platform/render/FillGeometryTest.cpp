// What part of an image a fill amount leaves showing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/FillGeometry.h"
#include "platform/scene/ui/Image.h"

using eng::FillMethod;
using eng::UnitFan;
using eng::Vec2;

namespace {

float Area(const UnitFan& fan) {
  float twice = 0;  // shoelace over the fan's outline, centre included
  for (int i = 0; i < fan.count; ++i) {
    const Vec2 a = fan.points[i], b = fan.points[(i + 1) % fan.count];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

Vec2 Centroid(const UnitFan& fan) {
  Vec2 c{};
  for (int i = 1; i < fan.count; ++i) c = c + fan.points[i];
  return c * (1.0f / static_cast<float>(fan.count - 1));
}

}  // namespace

TEST(FillGeometry, LinearFillsKeepThePartNearTheirOrigin) {
  struct Case {
    FillMethod method;
    float amount;
    int origin;
    eng::UnitRect want;
  } cases[] = {
      {FillMethod::Horizontal, 0.3f, 0, {0, 0, 0.3f, 1}}, {FillMethod::Horizontal, 0.3f, 1, {0.7f, 0, 1, 1}},
      {FillMethod::Vertical, 0.25f, 0, {0, 0, 1, 0.25f}}, {FillMethod::Vertical, 0.25f, 1, {0, 0.75f, 1, 1}},
      {FillMethod::Horizontal, 1.7f, 0, {0, 0, 1, 1}},  // clamped
      {FillMethod::Vertical, -1, 0, {0, 0, 1, 0}},      // nothing left
      {FillMethod::None, 0.2f, 0, {0, 0, 1, 1}},        // no fill: the whole image
  };
  for (const Case& c : cases) {
    const eng::UnitRect r = eng::LinearFill(c.method, c.amount, c.origin);
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " " + std::to_string(c.amount) + " " +
                 std::to_string(c.origin));
    EXPECT_NEAR(r.u0, c.want.u0, 1e-6);
    EXPECT_NEAR(r.v0, c.want.v0, 1e-6);
    EXPECT_NEAR(r.u1, c.want.u1, 1e-6);
    EXPECT_NEAR(r.v1, c.want.v1, 1e-6);
  }
}

TEST(FillGeometry, RadialFillCoversItsShareOfTheSquareAtEveryEighth) {
  // Each eighth of a turn from an edge's middle sweeps one corner triangle of area 1/8.
  for (int origin = 0; origin < 4; ++origin)
    for (bool clockwise : {true, false})
      for (int eighths = 1; eighths <= 8; ++eighths) {
        const UnitFan fan = eng::RadialFill(eighths / 8.0f, origin, clockwise);
        SCOPED_TRACE("origin " + std::to_string(origin) + (clockwise ? " cw " : " ccw ") + std::to_string(eighths));
        EXPECT_NEAR(Area(fan), eighths / 8.0f, 1e-4);
        EXPECT_LE(fan.count, UnitFan::kMaxPoints);
      }
  EXPECT_EQ(eng::RadialFill(0, 0, true).count, 0);
}

TEST(FillGeometry, RadialFillStartsAtItsOriginAndTurnsItsWay) {
  // A quarter from the bottom: clockwise (as a clock hand from six) it covers the bottom left.
  const UnitFan cw = eng::RadialFill(0.25f, 0, true);
  EXPECT_NEAR(cw.points[1].x, 0.5f, 1e-5);
  EXPECT_NEAR(cw.points[1].y, 0.0f, 1e-5);
  EXPECT_LT(Centroid(cw).x, 0.5f);
  EXPECT_LT(Centroid(cw).y, 0.5f);
  const UnitFan ccw = eng::RadialFill(0.25f, 0, false);
  EXPECT_GT(Centroid(ccw).x, 0.5f);
  // From the top, clockwise: the top right.
  const UnitFan top = eng::RadialFill(0.25f, 2, true);
  EXPECT_NEAR(top.points[1].y, 1.0f, 1e-5);
  EXPECT_GT(Centroid(top).x, 0.5f);
  EXPECT_GT(Centroid(top).y, 0.5f);
}

TEST(FillGeometry, AspectFitCentresTheSpriteInItsRect) {
  const eng::UnitRect wide = eng::AspectFit(200, 100, 100, 100);
  EXPECT_NEAR(wide.u0, 0, 1e-6);
  EXPECT_NEAR(wide.v0, 0.25f, 1e-6);
  EXPECT_NEAR(wide.v1, 0.75f, 1e-6);
  const eng::UnitRect tall = eng::AspectFit(100, 100, 400, 100);
  EXPECT_NEAR(tall.u0, 0.375f, 1e-6);
  EXPECT_NEAR(tall.u1, 0.625f, 1e-6);
  EXPECT_NEAR(tall.v1, 1, 1e-6);
}
