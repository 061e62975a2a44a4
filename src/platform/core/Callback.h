#pragma once
// A callback that code keeps to run later, bound to the component (or object) that owns it:
// once the owner is destroyed the callback reads as empty and never runs into it.
#include <functional>

#include "platform/core/WeakRef.h"

namespace eng {

class Component;

class Callback {
 public:
  Callback() = default;
  /// `fn` runs only while `owner`'s object lives (a component lives exactly as long).
  Callback(const Component* owner, std::function<void()> fn);
  Callback(GameObject* owner, std::function<void()> fn) : owner_(owner), fn_(std::move(fn)) {}
  /// Set, and its owner still alive.
  explicit operator bool() const { return fn_ && owner_.Get(); }
  /// Runs it; false (and nothing run) when it is empty or its owner is gone.
  bool Run() const {
    if (!*this) return false;
    fn_();
    return true;
  }
  void Reset() { owner_.Reset(), fn_ = nullptr; }
  /// True when `owner` is the object that owns this callback.
  bool OwnedBy(const GameObject* owner) const { return owner_.Get() == owner; }
  const Component* OwnerComponent() const { return component_; }

 private:
  WeakRef owner_;
  const Component* component_ = nullptr;  // for removing by owner; never dereferenced
  std::function<void()> fn_;
};

}  // namespace eng
