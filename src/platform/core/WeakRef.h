#pragma once
// Weak handles to scene objects and components: they read as empty (nullptr) once the
// target is destroyed, so a field can never reach freed memory, however the scene is
// authored. Every scene-set field that names an object or a component is one of these.
//
// Cost: each object owns a small shared slot holding its own address, cleared when the
// object dies. A handle keeps the slot (not the object) alive, so reading it is two plain
// loads with no reference counting; only copying a handle touches the count.
#include <memory>

namespace eng {

class GameObject;

class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(GameObject* obj);   // NOLINT: handles are made from plain pointers freely
  WeakRef(std::nullptr_t) {}  // NOLINT
  /// The object, or nullptr once it is destroyed (or never set).
  GameObject* Get() const { return slot_ ? *slot_ : nullptr; }
  /// Reads like the pointer it stands for: nullptr once the object is gone.
  operator GameObject*() const { return Get(); }  // NOLINT
  GameObject* operator->() const { return Get(); }
  void Reset() { slot_.reset(); }

 private:
  std::shared_ptr<GameObject* const> slot_;
};

/// A weak handle to a component of type T; empty once its object is destroyed (components
/// live exactly as long as their object).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c);              // NOLINT
  Ref(std::nullptr_t) {}  // NOLINT
  T* Get() const { return owner_.Get() ? ptr_ : nullptr; }
  operator T*() const { return Get(); }  // NOLINT
  T* operator->() const { return Get(); }
  void Reset() { owner_.Reset(), ptr_ = nullptr; }

 private:
  WeakRef owner_;
  T* ptr_ = nullptr;
};

}  // namespace eng
