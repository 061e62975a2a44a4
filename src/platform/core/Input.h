#pragma once
// Input state: one pointer (mouse and touch alike) in screen pixels with the origin at the
// bottom left, and the keys that went down this frame (Escape, code 27, is also the phone's
// back key).
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class Input {
 public:
  // ---- host side: feed the state before the frame ----
  void MovePointer(Vec2 screen) { pointer_ = screen; }
  /// The pointer goes down where it is now (move it there first).
  void PressPointer() { held_ = true, pressed_ = true, pressAt_ = pointer_; }
  void ReleasePointer() { held_ = false, released_ = true; }
  void PressKey(int code) { keysDown_.push_back(code); }
  /// Clears this frame's edges (end of frame).
  void ClearEdges() {
    pressed_ = released_ = false;
    keysDown_.clear();
  }

  // ---- game side ----
  Vec2 Pointer() const { return pointer_; }
  bool PointerHeld() const { return held_; }
  bool PointerPressed() const { return pressed_; }
  bool PointerReleased() const { return released_; }
  /// Where the pointer last went down, in pixels: a press and a release within one frame
  /// still tell where the press was.
  Vec2 PressPosition() const { return pressAt_; }
  /// The key press is used up: nothing later in this frame sees it (OnTop's back key).
  void ConsumeKey(int code) { std::erase(keysDown_, code); }
  bool KeyDown(int code) const {
    for (int k : keysDown_)
      if (k == code) return true;
    return false;
  }

  // Static access in the usual engine form.
  static Vec2 mousePosition();
  static bool GetKeyDown(int code);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);

 private:
  Vec2 pointer_{};
  Vec2 pressAt_{};
  bool held_ = false, pressed_ = false, released_ = false;
  std::vector<int> keysDown_;
};

constexpr int kKeyEscape = 27;

}  // namespace eng
