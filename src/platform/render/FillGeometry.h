#pragma once
// The part of an image that a fill amount leaves showing, in the image's unit square: u runs
// left to right and v bottom to top, both 0..1. The same numbers address the sprite's pixels
// and the rectangle on screen, so the renderer maps them once to each.
#include "platform/core/Math.h"

namespace eng {

enum class FillMethod;

/// A rectangle in the unit square.
struct UnitRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

/// A radial fill as a fan: point 0 is the centre, then the rim from where the fill starts
/// to where it ends; consecutive rim points with the centre make the triangles.
struct UnitFan {
  static constexpr int kMaxPoints = 8;  // centre, start, four corners, end (and one spare)
  Vec2 points[kMaxPoints];
  int count = 0;  // 0: nothing shows
};

/// The visible part of a horizontal or vertical fill. `origin` 0 fills from the left (or
/// bottom), 1 from the right (or top); `amount` is clamped to 0..1. Other methods: the whole square.
UnitRect LinearFill(FillMethod method, float amount, int origin);

/// The visible part of a full-circle fill starting at `origin` (0 bottom, 1 right, 2 top,
/// 3 left) and sweeping clockwise or anticlockwise through `amount` x 360 degrees.
UnitFan RadialFill(float amount, int origin, bool clockwise);

/// The part of the square that keeps the sprite's aspect (`spriteW` x `spriteH` pixels) in
/// a rectangle of `rectW` x `rectH` (any units), centred.
UnitRect AspectFit(float spriteW, float spriteH, float rectW, float rectH);

}  // namespace eng
