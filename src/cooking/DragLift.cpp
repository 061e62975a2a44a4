#include "cooking/DragLift.h"

#include <cmath>

#include "helpers/ExtensionMethods.h"

void DragLift::Lift(eng::GameObject* obj, eng::GameObject* layer) {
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

bool DragLift::Reaches(const eng::GameObject* target, float reach) const {
  if (!Lifted() || !target) return false;
  const eng::Vec3 a = item_->Position(), b = target->Position();
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy) < reach;
}

bool DragLift::PutBack() {
  if (!Lifted()) return lifted_ = false;
  lifted_ = false;
  eng::GameObject* obj = item_.Get();
  obj->SetParent(parent_.Get(), true);
  obj->SetSiblingIndex(index_);
  obj->SetPosition(position_);
  return true;
}
