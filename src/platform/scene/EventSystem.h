#pragma once
// Pointer events: finds the topmost object under the pointer that accepts input and sends
// click and drag events to it, or to the nearest ancestor that handles them. A press on a
// button of the immediate-mode GUI is the GUI's and is not dispatched (see Gui.h).
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/WeakRef.h"

namespace eng {

class Engine;
class Component;
class Graphic;

struct PointerEvent {
  Vec2 screen;                   // pixels, origin bottom left
  Vec3 world;                    // the pointer at the camera's plane (z of the target ignored)
  GameObject* target = nullptr;  // the object that received the event
};

class EventSystem {
 public:
  /// Step 1 of the frame.
  void Process(Engine& engine);
  /// Topmost object under a screen point that accepts pointer input, or nullptr.
  GameObject* Raycast(Vec2 screen) const;
  /// Pixels the pointer must travel before a press becomes a drag.
  float dragThreshold = 8;
  bool Dragging() const { return dragging_; }
  /// The object the pointer went down on, while it is held; nullptr otherwise.
  GameObject* Pressed() const { return pressed_.Get(); }

 private:
  void Send(GameObject* handler, int kind, Vec2 screen);
  WeakRef pressed_;
  WeakRef dragTarget_;
  Vec2 pressPos_{};
  bool dragging_ = false;
  Vec2 lastPos_{};
};

}  // namespace eng
