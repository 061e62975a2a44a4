/*
 * Builds each shape as a bounding box paired with a closure that returns a signed distance. The
 * primitives compute that distance directly, while the combinators move their operands' closures
 * into a new one, so a single query runs down through the nested shapes. Closures own what they
 * capture, so a shape outlives the arguments it was made from. Box and closure must change
 * together, because drawing looks only near the box.
 */
#include "content/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

float SegmentDist(float px, float py, Pt a, Pt b) {
  const float bx = b.x - a.x, by = b.y - a.y, qx = px - a.x, qy = py - a.y;
  const float l2 = bx * bx + by * by;
  // Clamping the projection makes points beyond either end measure to that endpoint; a zero-length
  // segment is treated as the point a.
  const float h = l2 > 0 ? std::clamp((qx * bx + qy * by) / l2, 0.f, 1.f) : 0.f;
  return Len(qx - bx * h, qy - by * h);
}

Box Around(const std::vector<Pt>& pts, float pad) {
  // Needs at least one point, since the first one seeds the bounds.
  Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const Pt& p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

Box Merge(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Exact distance to a closed polygon, with the sign from a crossing count.
float PolygonDist(const std::vector<Pt>& v, float px, float py) {
  float d = 1e30f;
  bool inside = false;
  // j trails i and starts at the last vertex, so the closing edge is included.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    d = std::min(d, SegmentDist(px, py, v[j], v[i]));
    // Counts edges crossed by a ray towards +x. The strict comparison on both ends counts a shared
    // vertex consistently and skips horizontal edges, which would divide by zero.
    if ((v[i].y > py) != (v[j].y > py) && px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

// Each edge pushed inward by r; the new corners are where neighbouring edges meet.
std::vector<Pt> Inset(const std::vector<Pt>& v, float r) {
  const std::size_t n = v.size();
  float area = 0;
  // Twice the signed area; its sign gives the winding, so the normals point inward for either
  // vertex order.
  for (std::size_t i = 0; i < n; ++i) area += v[i].x * v[(i + 1) % n].y - v[(i + 1) % n].x * v[i].y;
  const float side = area > 0 ? 1.f : -1.f;
  std::vector<Pt> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Pt p0 = v[(i + n - 1) % n], p1 = v[i], p2 = v[(i + 1) % n];
    auto normal = [&](Pt a, Pt b) {
      const float dx = b.x - a.x, dy = b.y - a.y, l = Len(dx, dy);
      return Pt{-dy / l * side, dx / l * side};
    };
    const Pt n1 = normal(p0, p1), n2 = normal(p1, p2);
    // Dividing by 1 plus the cosine between the normals moves the corner exactly r away from both
    // edges. At a right angle k is 1, so with r = 2 the corner (0, 0) of a square moves to (2, 2).
    const float k = 1.f + n1.x * n2.x + n1.y * n2.y;
    out[i] = {p1.x + (n1.x + n2.x) * r / k, p1.y + (n1.y + n2.y) * r / k};
  }
  return out;
}

}  // namespace

Shape Circle(Pt c, float r) {
  return {{c.x - r, c.y - r, c.x + r, c.y + r}, [=](float x, float y) { return Len(x - c.x, y - c.y) - r; }};
}

Shape Ellipse(Pt c, float rx, float ry) {
  // A first-order estimate that is exact on the curve, which is all anti-aliasing needs.
  return {{c.x - rx, c.y - ry, c.x + rx, c.y + ry}, [=](float x, float y) {
            const float px = (x - c.x) / rx, py = (y - c.y) / ry;
            const float k0 = Len(px, py);
            // k0 is 1 on the curve, and k0 / k1 converts the scaled offset back to pixels. With rx
            // = 4, a point 6 to the right of the centre has k0 = 1.5 and k1 = 0.375, giving 2. At
            // the centre k1 is zero, so the smaller radius is used instead.
            const float k1 = Len(px / rx, py / ry);
            return k1 > 0 ? k0 * (k0 - 1.f) / k1 : -std::min(rx, ry);
          }};
}

Shape RoundRect(Pt c, float hw, float hh, float r) {
  // A radius beyond either half size would not fit: hw = 10, hh = 3, r = 5 uses 3.
  r = std::min({r, hw, hh});
  return {{c.x - hw, c.y - hh, c.x + hw, c.y + hh}, [=](float x, float y) {
            const float qx = std::abs(x - c.x) - hw + r, qy = std::abs(y - c.y) - hh + r;
            // The first term measures outside the inner, unrounded box and the second inside it;
            // one of them is zero at any point.
            return Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
          }};
}

Shape Polygon(std::vector<Pt> pts, float round) {
  // Taken from the original points, because subtracting round later pushes the inset edges back to
  // where they were.
  const Box box = Around(pts, 0);
  if (round > 0) pts = Inset(pts, round);
  return {box, [pts = std::move(pts), round](float x, float y) { return PolygonDist(pts, x, y) - round; }};
}

Shape Capsule(Pt a, Pt b, float r) {
  return {Around({a, b}, r), [=](float x, float y) { return SegmentDist(x, y, a, b) - r; }};
}

Shape Stroke(std::vector<Pt> pts, float r) {
  // The box has to be computed before pts is moved into the closure.
  const Box box = Around(pts, r);
  return {box, [pts = std::move(pts), r](float x, float y) {
            float d = 1e30f;
            for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDist(x, y, pts[i - 1], pts[i]));
            return d - r;
          }};
}

Shape Arc(Pt c, float r, float t, float a0, float a1) {
  // Covers the whole ring even for a short arc, which is loose but needs no angle cases.
  const Box box{c.x - r - t, c.y - r - t, c.x + r + t, c.y + r + t};
  const float tau = 2 * std::numbers::pi_v<float>;
  if (a1 - a0 >= tau) return {box, [=](float x, float y) { return std::abs(Len(x - c.x, y - c.y) - r) - t; }};
  const Pt e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
  return {box, [=](float x, float y) {
            // atan2 returns -pi to pi, so the angle is shifted into the turn that starts at a0.
            // With a0 = 3 and a1 = 4, -2.5 becomes about 3.78 and falls within the arc.
            float a = std::atan2(y - c.y, x - c.x);
            while (a < a0) a += tau;
            while (a > a0 + tau) a -= tau;
            if (a <= a1) return std::abs(Len(x - c.x, y - c.y) - r) - t;
            // Outside the sweep the nearer end point is measured, which produces the round caps.
            return std::min(Len(x - e0.x, y - e0.y), Len(x - e1.x, y - e1.y)) - t;
          }};
}

Shape Union(Shape a, Shape b) {
  return {Merge(a.box, b.box),
          [a = std::move(a.dist), b = std::move(b.dist)](float x, float y) { return std::min(a(x, y), b(x, y)); }};
}

Shape Union(std::vector<Shape> parts) {
  // An empty list throws std::out_of_range here.
  Box box = parts.at(0).box;
  for (const Shape& s : parts) box = Merge(box, s.box);
  return {box, [parts = std::move(parts)](float x, float y) {
            float d = 1e30f;
            for (const Shape& s : parts) d = std::min(d, s.dist(x, y));
            return d;
          }};
}

Shape Subtract(Shape a, Shape b) {
  // Negating b swaps its inside and outside; cutting never adds area, so a's box still holds the
  // result.
  return {a.box,
          [a = std::move(a.dist), b = std::move(b.dist)](float x, float y) { return std::max(a(x, y), -b(x, y)); }};
}

Shape Intersect(Shape a, Shape b) {
  // Boxes that do not overlap yield a maximum below the minimum.
  const Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
                std::min(a.box.y1, b.box.y1)};
  return {box, [a = std::move(a.dist), b = std::move(b.dist)](float x, float y) { return std::max(a(x, y), b(x, y)); }};
}

Shape Grow(Shape s, float by) {
  const Box b = s.box;
  // A point 3 pixels outside has distance -2 after growing by 5, so it is now inside.
  return {{b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by},
          [d = std::move(s.dist), by](float x, float y) { return d(x, y) - by; }};
}

Shape Move(Shape s, float dx, float dy) {
  const Box b = s.box;
  // The box moves forward while the query point moves back into the original shape's frame.
  return {{b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy},
          [d = std::move(s.dist), dx, dy](float x, float y) { return d(x - dx, y - dy); }};
}

Shape Rotate(Shape s, Pt c, float rad) {
  const float cs = std::cos(rad), sn = std::sin(rad);
  // The rotated box is the box of the rotated corners.
  std::vector<Pt> corners;
  for (Pt p : {Pt{s.box.x0, s.box.y0}, Pt{s.box.x1, s.box.y0}, Pt{s.box.x0, s.box.y1}, Pt{s.box.x1, s.box.y1}}) {
    const float dx = p.x - c.x, dy = p.y - c.y;
    corners.push_back({c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs});
  }
  return {Around(corners, 0), [d = std::move(s.dist), c, cs, sn](float x, float y) {
            const float dx = x - c.x, dy = y - c.y;
            // Applies the inverse rotation to the query point, hence the sine signs opposite to
            // those used for the corners.
            return d(c.x + dx * cs + dy * sn, c.y - dx * sn + dy * cs);
          }};
}

std::vector<Pt> Bezier(Pt a, Pt b, Pt c, int steps) {
  std::vector<Pt> out;
  for (int i = 0; i <= steps; ++i) {
    // Both ends are included, giving steps + 1 points; steps must be at least 1 because it is the
    // divisor.
    const float t = static_cast<float>(i) / steps, u = 1 - t;
    out.push_back({u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y});
  }
  return out;
}

std::vector<Pt> Bezier(Pt a, Pt b, Pt c, Pt d, int steps) {
  std::vector<Pt> out;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps, u = 1 - t;
    // Bernstein weights, which sum to 1: t = 0.5 gives 0.125, 0.375, 0.375 and 0.125.
    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    out.push_back({w0 * a.x + w1 * b.x + w2 * c.x + w3 * d.x, w0 * a.y + w1 * b.y + w2 * c.y + w3 * d.y});
  }
  return out;
}

}  // namespace content
