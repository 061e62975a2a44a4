/*
 * Works out, in the unit square, which part of an image shows. The three public functions are
 * independent and keep no state. The radial one orders the corners its sweep passes by their
 * distance from the start, then projects each angle onto the square's edge.
 */
#include "platform/render/FillGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/ui/Image.h"

namespace eng {

UnitRect LinearFill(FillMethod method, float amount, int origin) {
  const float a = std::clamp(amount, 0.0f, 1.0f);
  UnitRect r;
  if (method == FillMethod::Horizontal) {
    if (origin == 1)
      r.u0 = 1 - a;
    else
      r.u1 = a;
  } else if (method == FillMethod::Vertical) {
    if (origin == 1)
      r.v0 = 1 - a;
    else
      r.v1 = a;
  }
  return r;
}

namespace {

// Where a ray from the centre at `deg` (anticlockwise from +u) leaves the square.
Vec2 Rim(float deg) {
  const float rad = deg * kDegToRad;
  const float dx = std::cos(rad), dy = std::sin(rad);
  // The larger component reaches its edge first, and it is never near zero: at 45 degrees t is
  // about 0.707, giving the corner (1, 1).
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

// fmod keeps the sign of its input, so -45 becomes 315.
float Wrap360(float deg) {
  const float w = std::fmod(deg, 360.0f);
  return w < 0 ? w + 360 : w;
}

}  // namespace

UnitFan RadialFill(float amount, int origin, bool clockwise) {
  UnitFan fan;
  const float sweep = 360 * std::clamp(amount, 0.0f, 1.0f);
  if (sweep <= 0) return fan;
  static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float dir = clockwise ? -1.0f : 1.0f;

  // The corners the sweep passes, in the order it meets them.
  float passed[4];
  int n = 0;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees travelled before the corner is met: clockwise from the top (90), corner 45 is at 45
    // and corner 135 at 315.
    const float along = Wrap360(dir * (corner - start));
    // A corner exactly at the sweep's end is left out, since the closing rim point already lands
    // there.
    if (along > 0 && along < sweep) {
      int i = n++;
      for (; i > 0 && passed[i - 1] > along; --i) passed[i] = passed[i - 1];  // kept in order
      passed[i] = along;
    }
  }

  fan.points[fan.count++] = {0.5f, 0.5f};
  fan.points[fan.count++] = Rim(start);
  for (int i = 0; i < n; ++i) fan.points[fan.count++] = Rim(start + dir * passed[i]);
  fan.points[fan.count++] = Rim(start + dir * sweep);
  return fan;
}

UnitRect AspectFit(float spriteW, float spriteH, float rectW, float rectH) {
  UnitRect r;
  rectW = std::fabs(rectW), rectH = std::fabs(rectH);
  if (spriteW <= 0 || spriteH <= 0 || rectW <= 0 || rectH <= 0) return r;
  const float sprite = spriteW / spriteH, rect = rectW / rectH;
  if (sprite > rect) {  // wider than the rectangle: bands above and below
    // A 200 x 100 sprite in a square gives h = 0.5, so v runs from 0.25 to 0.75.
    const float h = rect / sprite;
    r.v0 = (1 - h) * 0.5f, r.v1 = 1 - r.v0;
  } else {
    const float w = sprite / rect;
    r.u0 = (1 - w) * 0.5f, r.u1 = 1 - r.u0;
  }
  return r;
}

}  // namespace eng
