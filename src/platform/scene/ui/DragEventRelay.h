#pragma once
// Drag event relay: scene-wired entries for the pointer events of its own object. Game
// relays derive from it to forward the events to a step component as well.
#include "platform/core/Event.h"

namespace eng {

class DragEventRelay : public Component {
  ENG_COMPONENT(DragEventRelay)
 public:
  Event beginDrag, drag, endDrag, pointerClick;

  bool HandlesDrag() const override { return true; }
  bool HandlesClick() const override { return pointerClick.GetPersistentEventCount() > 0; }
  void OnBeginDrag(const PointerEvent&) override { beginDrag.Invoke(); }
  void OnDrag(const PointerEvent&) override { drag.Invoke(); }
  void OnEndDrag(const PointerEvent&) override { endDrag.Invoke(); }
  void OnPointerClick(const PointerEvent&) override { pointerClick.Invoke(); }

  static void Reflect(TypeBuilder<DragEventRelay>& t) {
    t.Field("beginDrag", &DragEventRelay::beginDrag).Field("drag", &DragEventRelay::drag);
    t.Field("endDrag", &DragEventRelay::endDrag).Field("pointerClick", &DragEventRelay::pointerClick);
  }
};

}  // namespace eng
