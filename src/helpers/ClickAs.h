#pragma once
// A second way to press a button: a tap on this object's Button calls Click, which presses
// `button` as a tap would (nothing while that button cannot be clicked). The settings
// popup's close button presses the gear this way, so it closes the popup exactly as the
// gear does, sound and turn included, and not while the popup is still coming in.
#include "platform/core/Reflection.h"
#include "platform/scene/ui/Button.h"

class ClickAs : public eng::Component {
  ENG_COMPONENT(ClickAs)
 public:
  eng::Ref<eng::Button> button;

  /// Presses `button` when it would take a tap now.
  void Click();

  static void Reflect(eng::TypeBuilder<ClickAs>& t) {
    t.Field("button", &ClickAs::button);
    t.Method("Click", &ClickAs::Click);
  }
};
