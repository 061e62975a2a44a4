#pragma once
// A weak handle to a scene object: reads as empty once the object is destroyed.
#include <memory>

namespace eng {

class GameObject;

class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(GameObject* obj);  // NOLINT: handles are made from plain pointers freely
  /// The object, or nullptr once it is destroyed (or never set).
  GameObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  GameObject* operator->() const { return Get(); }
  friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.Get() == b.Get(); }

 private:
  std::weak_ptr<GameObject*> slot_;
};

/// A weak handle to a component of type T; empty once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c);  // NOLINT
  T* Get() const { return owner_.Get() ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }

 private:
  WeakRef owner_;
  T* ptr_ = nullptr;
};

}  // namespace eng
