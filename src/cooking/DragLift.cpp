/*
 * Keeps one drag open at a time on fields the step owns: Lift records the item's place, Follow and
 * Reaches work on the lifted item, and PutBack restores it.
 */
#include "cooking/DragLift.h"

#include <cmath>

#include "helpers/ExtensionMethods.h"

void DragLift::Lift(eng::GameObject* obj, eng::GameObject* layer) {
  // Must come before the fields are overwritten, or the earlier item's place would be lost.
  if (Lifted()) PutBack();
  item_ = obj;
  lifted_ = obj != nullptr;
  if (!obj) return;
  position_ = obj->Position();
  index_ = obj->SiblingIndex();
  parent_ = obj->Parent();
  obj->SetParent(layer, true);
}

void DragLift::Follow() const {
  if (Lifted()) ExtensionMethods::getMousePosition(item_.Get());
}

bool WithinReach(const eng::GameObject* a, const eng::GameObject* b, float reach) {
  if (!a || !b) return false;
  const eng::Vec3 p = a->Position(), q = b->Position();
  const float dx = p.x - q.x, dy = p.y - q.y;
  return std::sqrt(dx * dx + dy * dy) < reach;
}

bool DragLift::Reaches(const eng::GameObject* target, float reach) const {
  return Lifted() && WithinReach(item_.Get(), target, reach);
}

bool DragLift::PutBack() {
  if (!Lifted()) return lifted_ = false;
  lifted_ = false;
  eng::GameObject* obj = item_.Get();
  // The parent goes first, since a sibling index only has meaning under it.
  obj->SetParent(parent_.Get(), true);
  obj->SetSiblingIndex(index_);
  obj->SetPosition(position_);
  return true;
}
