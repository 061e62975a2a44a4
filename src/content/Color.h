#pragma once
// Straight-alpha colour in 0..1 floats, the currency of all the drawing code.
#include <algorithm>
#include <cstdint>

namespace content {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

/// 0xRRGGBB as an opaque colour, optionally with alpha.
constexpr Rgba Hex(std::uint32_t rgb, float a = 1.f) {
  return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}

/// Linear blend between two colours, t clamped to 0..1.
inline Rgba Mix(Rgba p, Rgba q, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

/// Same colour with a different alpha.
constexpr Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

/// Darker (t > 0) or lighter (t < 0) shade, keeping alpha; used for rims and shines.
inline Rgba Shade(Rgba c, float t) { return t >= 0 ? Mix(c, Rgba{0, 0, 0, c.a}, t) : Mix(c, Rgba{1, 1, 1, c.a}, -t); }

}  // namespace content
