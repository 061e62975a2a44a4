/*
 * Stores pixels as bytes and converts them to 0..1 floats for blending and averaging. Draw goes
 * through Blend, which mixes with what is there, while Copy moves raw bytes and so replaces the
 * target's alpha too; both drop what falls outside. At and Set check no bounds, so callers must
 * pass coordinates inside the image.
 */
#include "content/Image.h"

#include <cmath>

namespace content {

namespace {
// Rounds to nearest; cheaper than lround, which showed up when drawing the background.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Image::Image(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4, 0) {}

Rgba Image::At(int x, int y) const {
  const std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Image::Set(int x, int y, Rgba c) {
  std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Image::Blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float sa = std::clamp(c.a * coverage, 0.f, 1.f);
  if (sa <= 0.f) return;
  if (sa >= 1.f) return Set(x, y, {c.r, c.g, c.b, 1.f});
  const Rgba d = At(x, y);
  const float keep = d.a * (1.f - sa);
  // Above 0 because sa is, so the divisions below hold. Alpha 0.5 over alpha 0.5 keeps 0.25 and
  // gives 0.75.
  const float oa = sa + keep;
  // Straight alpha: the colours are weighted by how much each layer shows.
  Set(x, y, {(c.r * sa + d.r * keep) / oa, (c.g * sa + d.g * keep) / oa, (c.b * sa + d.b * keep) / oa, oa});
}

void Image::Draw(const Image& src, int dx, int dy) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) {
      const Rgba c = src.At(x, y);
      if (c.a > 0) Blend(dx + x, dy + y, c);
    }
}

void Image::Copy(const Image& src, int dx, int dy) {
  for (int y = 0; y < src.h_; ++y) {
    const int ty = dy + y;
    if (ty < 0 || ty >= h_) continue;
    for (int x = 0; x < src.w_; ++x) {
      const int tx = dx + x;
      if (tx < 0 || tx >= w_) continue;
      for (int k = 0; k < 4; ++k)
        px_[(static_cast<std::size_t>(ty) * w_ + tx) * 4 + k] =
            src.px_[(static_cast<std::size_t>(y) * src.w_ + x) * 4 + k];
    }
  }
}

Image Image::Halved() const {
  Image out(std::max(1, w_ / 2), std::max(1, h_ / 2));
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks the column of the block and bit 1 the row. The clamp matters for a side
        // of one pixel, which is read twice; a longer odd side loses its last row or column.
        const Rgba c = At(std::min(w_ - 1, 2 * x + (k & 1)), std::min(h_ - 1, 2 * y + (k >> 1)));
        r += c.r * c.a;
        g += c.g * c.a;
        b += c.b * c.a;
        a += c.a;
      }
      // Colour is divided by the summed alpha, but alpha by 4: one opaque red pixel among three
      // clear ones gives pure red at alpha 0.25. A clear block keeps the zeros from construction.
      if (a > 0) out.Set(x, y, {r / a, g / a, b / a, a / 4});
    }
  return out;
}

void Image::BleedColour(int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    // Writing to a copy limits each pass to one pixel of spread, whatever the scan order.
    std::vector<std::uint8_t> next = px_;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * w_ + x) * 4;
        // Fills only pixels that are both transparent and black. Their alpha stays 0, yet once
        // coloured they serve as sources in the next pass.
        if (px_[i + 3] != 0 || (px_[i] | px_[i + 1] | px_[i + 2]) != 0) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int oy = -1; oy <= 1; ++oy)
          for (int ox = -1; ox <= 1; ++ox) {
            const int nx = x + ox, ny = y + oy;
            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
            const std::size_t j = (static_cast<std::size_t>(ny) * w_ + nx) * 4;
            if (px_[j + 3] == 0 && (px_[j] | px_[j + 1] | px_[j + 2]) == 0) continue;
            for (int k = 0; k < 3; ++k) sum[k] += px_[j + k];
            ++n;
          }
        if (n == 0) continue;
        for (int k = 0; k < 3; ++k) next[i + k] = static_cast<std::uint8_t>(sum[k] / n);
      }
    px_.swap(next);
  }
}

}  // namespace content
