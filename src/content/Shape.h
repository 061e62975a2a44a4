#pragma once
// Signed-distance shapes in pixel units: negative inside, positive outside. A shape also
// carries a box that holds everything within its outline, so drawing only visits the
// pixels that can change.
#include <functional>
#include <vector>

namespace content {

struct Pt {
  float x = 0, y = 0;
};

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Shape {
  Box box;
  std::function<float(float, float)> dist;
  float operator()(float x, float y) const { return dist(x, y); }
};

Shape Circle(Pt c, float r);
Shape Ellipse(Pt c, float rx, float ry);
/// Axis-aligned box of half size (hw, hh) with corners rounded by `r`.
Shape RoundRect(Pt c, float hw, float hh, float r);
/// Convex or concave polygon; with `round` > 0 the corners are rounded while the straight
/// edges stay where they are (convex polygons only, e.g. a soft triangle).
Shape Polygon(std::vector<Pt> pts, float round = 0);
/// A line segment thickened to radius r: a stroke with round caps.
Shape Capsule(Pt a, Pt b, float r);
/// A polyline stroke of radius r through the points (for curls, grains, steam).
Shape Stroke(std::vector<Pt> pts, float r);
/// A ring of centre radius r and half thickness t, from angle a0 to a1 (radians,
/// clockwise on screen since y points down) with round caps; a full ring if a1 - a0 >= 2 pi.
Shape Arc(Pt c, float r, float t, float a0, float a1);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> parts);
/// `a` with `b` cut away.
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
/// Grown outward by `by` pixels (negative shrinks): an outline is the grown shape.
Shape Grow(Shape s, float by);
Shape Move(Shape s, float dx, float dy);
/// Rotated by `rad` radians about point `c`.
Shape Rotate(Shape s, Pt c, float rad);

/// Points of a quadratic and cubic Bezier curve, for Stroke and Polygon.
std::vector<Pt> Bezier(Pt a, Pt b, Pt c, int steps);
std::vector<Pt> Bezier(Pt a, Pt b, Pt c, Pt d, int steps);

}  // namespace content
