#pragma once
// Something drawn in the UI that can also catch the pointer: images and texts.
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

namespace eng {

class Graphic : public Component {
  ENG_COMPONENT(Graphic)
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  /// Rendered alpha, multiplied with the colour's own alpha; changed by CrossFadeAlpha.
  float renderedAlpha = 1;
  /// Fades the rendered alpha to `target` over `seconds` (real time when `ignoreTimeScale`).
  void CrossFadeAlpha(float target, float seconds, bool ignoreTimeScale);
  bool IsFading() const { return fadeLeft_ > 0; }
  /// Size in world units before the object's scale.
  virtual Vec2 LocalSize() const = 0;
  /// Pivot as a fraction of the size.
  virtual Vec2 Pivot() const;
  /// Whether the world point lies inside the drawn rectangle.
  bool Contains(Vec3 world) const;

  void OnDestroy() override;
  void AdvanceFade(double dt, double realDt);

  static void Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  float fadeFrom_ = 1, fadeTo_ = 1, fadeTotal_ = 0, fadeLeft_ = 0;
  bool fadeRealTime_ = true;
};

/// Advances every running cross-fade once per frame (step 5).
class FadeSystem : public FrameSystem {
 public:
  void Advance(double dt, double realDt) override;
  int Order() const override { return 10; }
  void Add(Graphic* g);
  void Remove(Graphic* g);

 private:
  std::vector<Graphic*> fading_;
};

}  // namespace eng
