#pragma once
// Toggle: on or off, flipped by a tap; shows its check graphic while on.
#include "platform/core/Event.h"

namespace eng {

class Toggle : public Component {
  ENG_COMPONENT(Toggle)
 public:
  Event onValueChanged;
  WeakRef graphic;  // shown while on

  bool isOn() const { return isOn_; }
  /// Sets the state and raises onValueChanged when it changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  bool HandlesClick() const override { return true; }
  void OnPointerClick(const PointerEvent&) override;
  void Start() override { Refresh(); }

  static void Reflect(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_).Field("onValueChanged", &Toggle::onValueChanged).Field("graphic", &Toggle::graphic);
  }

 private:
  void Refresh();
  bool isOn_ = true;
};

}  // namespace eng
