/*
 * Turns signed distances into pixel coverage and blends paint by it. Sticker, Shadow and Shine
 * prepare shapes and colours, then go through Fill, which visits only the pixels around the
 * shape's box.
 */
#include "content/Painter.h"

#include <algorithm>
#include <cmath>

namespace content {

float Painter::Coverage(float d, float soft) {
  if (soft <= 1.f) return std::clamp(0.5f - d, 0.f, 1.f);
  const float t = std::clamp(0.5f - d / soft, 0.f, 1.f);
  // Smoothstep flattens both ends of the ramp: soft = 6 and d = 1.5 give t = 0.25 and coverage of
  // about 0.16.
  return t * t * (3 - 2 * t);
}

void Painter::Fill(const Shape& s, const Paint& paint, float soft) {
  // Blurred coverage reaches zero at soft / 2 outside the edge, so this margin keeps the box from
  // cutting it off.
  const float pad = 1.f + std::max(soft, 0.f);
  const int x0 = std::max(0, static_cast<int>(std::floor(s.box.x0 - pad)));
  const int y0 = std::max(0, static_cast<int>(std::floor(s.box.y0 - pad)));
  const int x1 = std::min(img_.Width() - 1, static_cast<int>(std::ceil(s.box.x1 + pad)));
  const int y1 = std::min(img_.Height() - 1, static_cast<int>(std::ceil(s.box.y1 + pad)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Distances are measured at pixel centres.
      const float px = x + 0.5f, py = y + 0.5f;
      const float cov = Coverage(s.dist(px, py), soft);
      if (cov > 0.f) img_.Blend(x, y, paint.At(px, py), cov);
    }
}

void Painter::Sticker(const Shape& s, const Paint& paint, float outline, Rgba ink) {
  // The ink goes first so that the fill lands on top and leaves the rim showing.
  Fill(Grow(s, outline), ink);
  Fill(s, paint);
}

void Painter::Shadow(const Shape& s, float dx, float dy, float blur, float alpha) {
  Fill(Move(s, dx, dy), Rgba{0.25f, 0.12f, 0.05f, alpha}, blur);
}

void Painter::Shine(const Shape& s, const Shape& inside, float alpha, float soft) {
  // Pulled in by the blur width so the soft edge stays inside the outline.
  Fill(Intersect(s, Grow(inside, -soft)), Rgba{1, 1, 1, alpha}, soft);
}

}  // namespace content
