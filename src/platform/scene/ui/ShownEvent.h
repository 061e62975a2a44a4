#pragma once
// Raises its event once, before the first frame in which its object is active: e.g. "when
// the second piece's moment is shown, bring the second piece back". Put it on an object
// authored hidden; the event runs in the same frame as whatever showed the object, after
// that frame's pointer events.
#include "platform/core/Event.h"

namespace eng {

class ShownEvent : public Component {
  ENG_COMPONENT(ShownEvent)
 public:
  Event onShown;

  void Start() override { onShown.Invoke(); }

  static void Reflect(TypeBuilder<ShownEvent>& t) { t.Field("onShown", &ShownEvent::onShown); }
};

}  // namespace eng
