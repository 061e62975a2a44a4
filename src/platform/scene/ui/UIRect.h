#pragma once
// UI rect: size and pivot in design pixels (100 px per world unit). The anchored position is
// the local position in pixels, relative to the parent's centre.
#include "platform/core/Reflection.h"

namespace eng {

constexpr float kPixelsPerUnit = 100.0f;

class UIRect : public Component {
  ENG_COMPONENT(UIRect)
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 px);

  static void Reflect(TypeBuilder<UIRect>& t) { t.Field("size", &UIRect::size).Field("pivot", &UIRect::pivot); }
};

}  // namespace eng
