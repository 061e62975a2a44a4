// Anti-aliased shape coverage, signed distances and straight-alpha compositing.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Image.h"
#include "content/Painter.h"
#include "content/Shape.h"

namespace content {
namespace {

// Coverage is taken at pixel centres, so pixel (15, 10) is measured at (15.5, 10.5), exactly 5
// from the circle's centre, and gets half of 255; pixel 17 lies 7 away and gets nothing.
TEST(ShapeCoverage, CircleIsSolidInsideEmptyOutsideAndHalfOnTheEdge) {
  Image img(24, 24);
  Painter(img).Fill(Circle({10.5f, 10.5f}, 5), Rgba{1, 1, 1, 1});
  struct Case {
    int x, y;
    int alpha;
  };
  const Case cases[] = {
      {10, 10, 255},  // centre
      {13, 10, 255},  // well inside
      {15, 10, 128},  // pixel centre exactly on the edge: coverage one half
      {10, 5, 128},   // the same on the top edge
      {17, 10, 0},    // two pixels outside
      {10, 3, 0},     // two pixels outside, above
      {0, 0, 0},      // far corner
  };
  // The slack of 1.5 steps accepts 127 as well as 128 for one half.
  for (const Case& c : cases) EXPECT_NEAR(img.At(c.x, c.y).a * 255, c.alpha, 1.5) << c.x << "," << c.y;
}

// The edge ramp is one unit wide: a distance of -0.25 covers 0.75, 0.3 covers 0.2, and values
// beyond half a unit either way clamp to 1 or 0.
TEST(ShapeCoverage, FollowsClampOfHalfMinusDistance) {
  for (float d : {-3.f, -0.5f, -0.25f, 0.f, 0.3f, 0.5f, 2.f})
    EXPECT_FLOAT_EQ(Painter::Coverage(d), std::clamp(0.5f - d, 0.f, 1.f));
}

TEST(ShapeDistance, SignIsNegativeInsideZeroOnTheOutlinePositiveOutside) {
  struct Case {
    const char* what;
    Shape shape;
    Pt at;
    float dist;
  };
  // The rounded rect takes half sizes, so its corner circle is centred at (8, 3); a point 3 and 4
  // further on is 5 away, less the radius 2. The half ring's end caps sit at (10, 0) and (-10, 0),
  // each 10 * sqrt(2) from (0, -10), less the half width 2. In the cut-out hole the inner circle's
  // -4 becomes +4.
  const Case cases[] = {
      {"circle centre", Circle({0, 0}, 4), {0, 0}, -4},
      {"ellipse on its long axis", Ellipse({0, 0}, 10, 4), {10, 0}, 0},
      {"ellipse on its short axis", Ellipse({0, 0}, 10, 4), {0, -4}, 0},
      {"ellipse outside", Ellipse({0, 0}, 10, 4), {0, 7}, 3},
      {"rounded rect side", RoundRect({0, 0}, 10, 5, 2), {10, 0}, 0},
      {"rounded rect centre", RoundRect({0, 0}, 10, 5, 2), {0, 0}, -5},
      {"rounded rect past a corner", RoundRect({0, 0}, 10, 5, 2), {8 + 3, 3 + 4}, 3},
      {"triangle edge stays put when rounded", Polygon({{0, 0}, {20, 0}, {10, 20}}, 3), {10, 0}, 0},
      {"triangle outside", Polygon({{0, 0}, {20, 0}, {10, 20}}, 3), {10, -2}, 2},
      {"capsule middle", Capsule({0, 0}, {10, 0}, 3), {5, 0}, -3},
      {"capsule past its cap", Capsule({0, 0}, {10, 0}, 3), {14, 0}, 1},
      {"ring centre line", Arc({0, 0}, 10, 2, 0, 7), {0, 10}, -2},
      {"arc gap, nearest its end caps", Arc({0, 0}, 10, 2, 0, 3.14159f), {0, -10}, 10 * std::sqrt(2.f) - 2},
      {"cut out hole", Subtract(Circle({0, 0}, 10), Circle({0, 0}, 4)), {0, 0}, 4},
      {"grown outline", Grow(Circle({0, 0}, 4), 2), {6, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.shape(c.at.x, c.at.y), c.dist, 0.05f) << c.what;
}

TEST(Compositing, SourceOverWithStraightAlpha) {
  struct Case {
    const char* what;
    Rgba under, over;
    Rgba expect;
  };
  // With straight alpha the mixed colour is divided by the resulting alpha. Half red over half
  // blue gives alpha 0.5 + 0.5 * 0.5 = 0.75, red 0.5 / 0.75 and blue 0.25 / 0.75.
  const Case cases[] = {
      {"opaque over anything", {0, 0, 1, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}},
      {"half red over opaque blue", {0, 0, 1, 1}, {1, 0, 0, 0.5f}, {0.5f, 0, 0.5f, 1}},
      {"half red over nothing keeps its colour", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}},
      {"half red over half blue", {0, 0, 1, 0.5f}, {1, 0, 0, 0.5f}, {2 / 3.f, 0, 1 / 3.f, 0.75f}},
      {"nothing over blue", {0, 0, 1, 1}, {1, 0, 0, 0}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Image img(1, 1);
    img.Set(0, 0, c.under);
    img.Blend(0, 0, c.over);
    const Rgba got = img.At(0, 0);
    const float tol = 1.5f / 255;
    EXPECT_NEAR(got.r, c.expect.r, tol) << c.what;
    EXPECT_NEAR(got.g, c.expect.g, tol) << c.what;
    EXPECT_NEAR(got.b, c.expect.b, tol) << c.what;
    EXPECT_NEAR(got.a, c.expect.a, tol) << c.what;
  }
}

// Coverage 0.25 times source alpha 1 mixes a quarter of white into black, while alpha stays 0.25 +
// 0.75 * 1 = 1.
TEST(Compositing, CoverageScalesTheSourceAlpha) {
  Image img(1, 1);
  img.Set(0, 0, {0, 0, 0, 1});
  img.Blend(0, 0, {1, 1, 1, 1}, 0.25f);
  EXPECT_NEAR(img.At(0, 0).r, 0.25f, 1.5f / 255);
  EXPECT_NEAR(img.At(0, 0).a, 1.f, 1.5f / 255);
}

}  // namespace
}  // namespace content
