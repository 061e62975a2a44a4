#pragma once
// Lets scene-wired events show or hide an object: put it on the object, and point a
// listener at "SetActive" (true or false), "Show" or "Hide".
#include "platform/core/Reflection.h"

namespace eng {

class ActiveSwitch : public Component {
  ENG_COMPONENT(ActiveSwitch)
 public:
  /// Sets the active flag of this component's object.
  void SetActive(bool active) { gameObject->SetActive(active); }
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }

  static void Reflect(TypeBuilder<ActiveSwitch>& t) {
    t.Method("SetActive", &ActiveSwitch::SetActive)
        .Method("Show", &ActiveSwitch::Show)
        .Method("Hide", &ActiveSwitch::Hide);
  }
};

}  // namespace eng
