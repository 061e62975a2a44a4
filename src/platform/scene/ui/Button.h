#pragma once
// Button: raises its click event when tapped, while enabled and interactable.
#include "platform/core/Event.h"

namespace eng {

class Button : public Component {
  ENG_COMPONENT(Button)
 public:
  bool interactable = true;
  Event onClick;
  /// Press feedback: the button shrinks a little while held.
  float pressScale = 0.92f;

  bool HandlesClick() const override { return true; }
  void Update() override;
  void OnPointerClick(const PointerEvent&) override;
  /// Whether a tap would click it now.
  bool Clickable() const;

  static void Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    t.Field("pressScale", &Button::pressScale);
  }

 private:
  bool pressedLook_ = false;
};

}  // namespace eng
