/*
 * Builds paints, with the gradients as closures that own copies of their arguments.
 */
#include "content/Paint.h"

#include <cmath>

namespace content {

Paint::Paint(Rgba solid) : solid_(true), colour_(solid) {}

Paint Paint::Vertical(Rgba top, Rgba bottom, float y0, float y1) {
  // With y0 = 10 and y1 = 30, y = 15 gives a mix weight of 0.25.
  return Paint([=](float, float y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); });
}

Paint Paint::Radial(Rgba inner, Rgba outer, Pt c, float r) {
  return Paint([=](float x, float y) { return Mix(inner, outer, std::hypot(x - c.x, y - c.y) / r); });
}

}  // namespace content
