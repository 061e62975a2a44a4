#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

Letterbox::Letterbox(int windowW, int windowH, int designW, int designH) : designW_(designW), designH_(designH) {
  if (windowW <= 0 || windowH <= 0 || designW <= 0 || designH <= 0) return;  // minimised: keep 1:1
  scale_ = std::min(static_cast<float>(windowW) / designW, static_cast<float>(windowH) / designH);
  left_ = (windowW - designW * scale_) * 0.5f;
  top_ = (windowH - designH * scale_) * 0.5f;
}

Vec2 Letterbox::WindowToDesign(Vec2 window) const {
  return {(window.x - left_) / scale_, designH_ - (window.y - top_) / scale_};
}

Vec2 Letterbox::DesignToWindow(Vec2 design) const {
  return {left_ + design.x * scale_, top_ + (designH_ - design.y) * scale_};
}

bool Letterbox::Covers(Vec2 window) const {
  return window.x >= left_ && window.x < left_ + Width() && window.y >= top_ && window.y < top_ + Height();
}

Letterbox::Pixels Letterbox::CoveredPixels() const {
  // Pixel i is covered when its centre i + 0.5 lies in [edge, far edge): both edges are
  // found the same way, never the left and the width each rounded on its own.
  const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
  const int x0 = first(left_), y0 = first(top_), x1 = first(left_ + Width()), y1 = first(top_ + Height());
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
