/*
 * Links a handle to the object's own slot; null leaves it empty.
 */
#include "platform/WeakRef.h"

#include "platform/GameObject.h"

namespace eng {

WeakRef::WeakRef(GameObject* obj) {
  if (obj) slot_ = obj->Slot();
}

}  // namespace eng
