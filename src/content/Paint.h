#pragma once
// What fills a shape: a colour that may vary across the canvas.
#include <functional>

#include "content/Color.h"
#include "content/Shape.h"

namespace content {

class Paint {
 public:
  Paint(Rgba solid);  // NOLINT(google-explicit-constructor): a colour is the usual paint
  explicit Paint(std::function<Rgba(float, float)> fn) : fn_(std::move(fn)) {}

  /// Top colour at y0 blending to the bottom colour at y1.
  static Paint Vertical(Rgba top, Rgba bottom, float y0, float y1);
  /// Inner colour at the centre blending to the outer colour at radius r.
  static Paint Radial(Rgba inner, Rgba outer, Pt c, float r);

  Rgba At(float x, float y) const { return solid_ ? colour_ : fn_(x, y); }

 private:
  bool solid_ = false;
  Rgba colour_;
  std::function<Rgba(float, float)> fn_;
};

}  // namespace content
