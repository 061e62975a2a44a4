#pragma once
// Slider: a value between a minimum and a maximum, set by dragging along its rect.
#include "platform/core/Event.h"

namespace eng {

class Slider : public Component {
  ENG_COMPONENT(Slider)
 public:
  float minValue = 0, maxValue = 1;
  Event onValueChanged;  // raised when the value changes, from the pointer or from code
  WeakRef fill;          // its image's fill amount follows the value
  WeakRef handle;        // moved along the track
  float trackWidth = 4;  // world units

  float value() const { return value_; }
  /// Sets the value (clamped) and raises onValueChanged when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  bool HandlesDrag() const override { return true; }
  bool HandlesClick() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void Start() override { Refresh(); }

  static void Reflect(TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue).Field("maxValue", &Slider::maxValue).Field("value", &Slider::value_);
    t.Field("onValueChanged", &Slider::onValueChanged).Field("fill", &Slider::fill).Field("handle", &Slider::handle);
    t.Field("trackWidth", &Slider::trackWidth);
  }

 private:
  void FromPointer(const PointerEvent& e);
  void Refresh();
  float value_ = 1;
};

}  // namespace eng
