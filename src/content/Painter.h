#pragma once
// Draws signed-distance shapes into an Image with anti-aliased edges, plus the few
// sticker-style habits every sprite shares (dark outline, soft shadow, shine).
#include "content/Image.h"
#include "content/Paint.h"
#include "content/Shape.h"

namespace content {

class Painter {
 public:
  explicit Painter(Image& img) : img_(img) {}

  int Width() const { return img_.Width(); }
  int Height() const { return img_.Height(); }
  Image& Target() { return img_; }

  /// Coverage of a pixel whose centre lies `d` pixels from the edge (negative inside):
  /// clamp(0.5 - d, 0, 1), or a smooth ramp `soft` pixels wide for blurry blobs.
  static float Coverage(float d, float soft = 0);

  /// Composites the shape filled with `paint`, source-over, with an edge `soft` px wide.
  void Fill(const Shape& s, const Paint& paint, float soft = 0);
  /// Sticker look: the shape drawn in `ink` grown by `outline`, then filled on top.
  void Sticker(const Shape& s, const Paint& paint, float outline, Rgba ink);
  /// A blurry dark blob under something, offset by (dx, dy).
  void Shadow(const Shape& s, float dx, float dy, float blur, float alpha);
  /// A soft white gloss, clipped to `inside` so it never spills over an outline.
  void Shine(const Shape& s, const Shape& inside, float alpha, float soft = 6);

 private:
  Image& img_;
};

}  // namespace content
