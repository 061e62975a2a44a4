#pragma once
// A loaded scene: a name and its root objects, in file order.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace eng {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  GameObject* Root(int i) const { return roots_[i].get(); }
  /// Adds a root object, owned by the scene.
  GameObject* AddRoot(std::unique_ptr<GameObject> obj, int index = -1);
  std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
  int RootIndex(const GameObject* obj) const;
  /// Root objects, for hierarchy walks.
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

 private:
  friend class SceneManager;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

/// Calls `fn` on `obj` and every descendant, parents first, in hierarchy order.
template <class Fn>
void ForEachInTree(GameObject* obj, Fn&& fn) {
  fn(obj);
  for (int i = 0; i < obj->ChildCount(); ++i) ForEachInTree(obj->Child(i), fn);
}

}  // namespace eng
