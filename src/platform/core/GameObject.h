#pragma once
// Scene objects: name, tag, active flag, transform, ordered children and owned components.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/WeakRef.h"

namespace eng {

class Component;
class Scene;
struct TypeInfo;

class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // ---- identity ----
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& tag);
  /// The hierarchy path, "Root/Child/Leaf".
  std::string Path() const;

  // ---- activity ----
  bool ActiveSelf() const { return active_; }
  /// Active with every ancestor (kept up to date, so reading it is cheap).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  /// True once Destroy took effect (or is pending for the end of this frame).
  bool IsDestroyed() const { return destroyRequested_; }

  // ---- transform (world units; angles in degrees) ----
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { localRotation_ = q; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  /// World scale as the product of the local scales up the chain (rotation ignored).
  Vec3 LossyScale() const;
  /// Turns the object about its own z axis by `deg` degrees.
  void RotateZ(float deg) { localRotation_ = localRotation_ * Quat::AboutZ(deg); }
  /// World point of a point given in this object's local space.
  Vec3 TransformPoint(Vec3 local) const;
  /// Local point of a world point.
  Vec3 InverseTransformPoint(Vec3 world) const;

  // ---- hierarchy ----
  GameObject* Parent() const { return parent_; }
  /// Moves the object under `parent` (nullptr: a root of its scene), keeping its world
  /// position, rotation and scale when `worldPositionStays`.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int index) const { return children_[index].get(); }
  /// Takes ownership of a new child, placed last.
  void AddChild(std::unique_ptr<GameObject> child) { AttachChild(std::move(child), -1); }
  /// Direct child by name, or nullptr.
  GameObject* FindChild(const std::string& name) const;
  /// Descendant by relative path "A/B", or nullptr.
  GameObject* FindPath(const std::string& path) const;
  Scene* GetScene() const { return scene_; }

  // ---- components ----
  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticType()));
  }
  /// First component of exactly or derived from this type, or nullptr.
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// A weak handle that empties when this object is destroyed.
  WeakRef Handle() { return WeakRef(this); }
  const std::shared_ptr<GameObject*>& Slot() const { return slot_; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Engine;

  void AttachChild(std::unique_ptr<GameObject> child, int index);
  std::unique_ptr<GameObject> DetachFromParent();
  void SetSceneRecursive(Scene* scene);
  void MarkDestroyedRecursive();
  void RefreshActive(bool parentActive);
  /// Tells the components whether this object is live, so the frame passes need not ask it.
  void RefreshComponentsLive();

  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<GameObject*> slot_;
};

}  // namespace eng
