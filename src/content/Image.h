#pragma once
// An RGBA8 pixel buffer with straight (not premultiplied) alpha, row-major, top row first.
#include <cstdint>
#include <vector>

#include "content/Color.h"

namespace content {

class Image {
 public:
  Image() = default;
  Image(int w, int h);

  int Width() const { return w_; }
  int Height() const { return h_; }
  const std::uint8_t* Data() const { return px_.data(); }
  std::uint8_t* Data() { return px_.data(); }

  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba c);
  /// Source-over composite of colour `c` scaled by `coverage` onto pixel (x, y).
  void Blend(int x, int y, Rgba c, float coverage = 1.f);
  /// Composites all of `src` with its top-left at (dx, dy), source-over.
  void Draw(const Image& src, int dx, int dy);
  /// Copies `src` verbatim (no blending) with its top-left at (dx, dy).
  void Copy(const Image& src, int dx, int dy);
  /// Half-size copy, each pixel the alpha-weighted mean of a 2x2 block.
  Image Halved() const;
  /// Gives fully transparent pixels the colour of their visible neighbours so that a
  /// filtered texture lookup at a sprite's edge does not pull in black fringes.
  void BleedColour(int passes = 2);

 private:
  int w_ = 0, h_ = 0;
  std::vector<std::uint8_t> px_;
};

}  // namespace content
