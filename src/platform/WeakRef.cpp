#include "platform/WeakRef.h"

#include "platform/GameObject.h"

namespace eng {

WeakRef::WeakRef(GameObject* obj) {
  if (obj) slot_ = obj->Slot();
}

GameObject* WeakRef::Get() const {
  auto s = slot_.lock();
  return s ? *s : nullptr;
}

}  // namespace eng
