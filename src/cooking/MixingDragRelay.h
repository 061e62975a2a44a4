#pragma once
// The drag relay of a mixing step's table item: each pointer event first runs the relay's
// own scene-wired entries, then goes to the one step of kind `Step` in the loaded scenes,
// looked up afresh on every event (begin drag passes the relay's own object as the item).
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/ui/DragEventRelay.h"

template <class Step>
class MixingDragRelay : public eng::DragEventRelay {
 public:
  void OnBeginDrag(const eng::PointerEvent& e) override {
    DragEventRelay::OnBeginDrag(e);
    if (Step* step = FindStep()) step->OnBeginDrag(gameObject);
  }
  void OnDrag(const eng::PointerEvent& e) override {
    DragEventRelay::OnDrag(e);
    if (Step* step = FindStep()) step->OnDrag();
  }
  void OnEndDrag(const eng::PointerEvent& e) override {
    DragEventRelay::OnEndDrag(e);
    if (Step* step = FindStep()) step->OnEndDrag();
  }

 private:
  static Step* FindStep() { return eng::Engine::Current().scenes.FindObjectOfType<Step>(); }
};
