/*
 * Moves root objects into and out of a scene's ordered list, handing ownership over with each
 * move.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace eng {

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> obj, int index) {
  GameObject* raw = obj.get();
  obj->parent_ = nullptr;
  obj->SetSceneRecursive(this);
  obj->RefreshActive(true);
  // The default -1, like an index past the end, appends: with 3 roots, 5 becomes 3.
  if (index < 0 || index > RootCount()) index = RootCount();
  roots_.insert(roots_.begin() + index, std::move(obj));
  return raw;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [obj](auto& r) { return r.get() == obj; });
  if (it == roots_.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the object.
  std::unique_ptr<GameObject> taken = std::move(*it);
  roots_.erase(it);
  return taken;
}

int Scene::RootIndex(const GameObject* obj) const {
  for (int i = 0; i < RootCount(); ++i)
    if (roots_[i].get() == obj) return i;
  return 0;
}

}  // namespace eng
