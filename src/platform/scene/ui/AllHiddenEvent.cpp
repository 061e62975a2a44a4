#include "platform/scene/ui/AllHiddenEvent.h"

namespace eng {

bool AllHiddenEvent::AllHidden() const {
  for (const WeakRef& w : watch) {
    const GameObject* o = w.Get();
    if (o && !o->IsDestroyed() && o->ActiveInHierarchy()) return false;
  }
  return true;
}

void AllHiddenEvent::Update() {
  if (raised_ || !AllHidden()) return;
  // Set first: a listener that reloads the scene or hides more must not raise it again.
  raised_ = true;
  onAllHidden.Invoke();
}

}  // namespace eng
