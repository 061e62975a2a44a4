/*
 * Makes a weak handle by sharing the object's slot; null leaves it empty.
 */
#include "platform/core/WeakRef.h"

#include "platform/core/GameObject.h"

namespace eng {

WeakRef::WeakRef(GameObject* obj) {
  if (obj) slot_ = obj->Slot();
}

}  // namespace eng
