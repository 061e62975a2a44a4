#pragma once
// UI image: a sprite drawn with a colour, optionally filled part-way.
#include "platform/scene/ui/Graphic.h"

namespace eng {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

class Image : public Graphic {
  ENG_COMPONENT(Image)
 public:
  const Sprite* sprite = nullptr;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin =
      0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// The object's UI rect size if it has one, else the sprite's own size.
  Vec2 LocalSize() const override;
  Vec2 Pivot() const override;
  /// Gives the UI rect the sprite's own size.
  void SetNativeSize();

  static void Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite).Field("fillMethod", &Image::fillMethod).Field("fillAmount", &Image::fillAmount);
    t.Field("fillOrigin", &Image::fillOrigin).Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
  }
};

}  // namespace eng
