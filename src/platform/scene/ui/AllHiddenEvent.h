#pragma once
// Raises its event once, in the first frame in which every watched object is hidden (not
// active in the hierarchy, or gone): e.g. "when every samosa is in the kadai, show the next
// button". An empty list counts as all hidden.
#include <vector>

#include "platform/core/Event.h"

namespace eng {

class AllHiddenEvent : public Component {
  ENG_COMPONENT(AllHiddenEvent)
 public:
  std::vector<WeakRef> watch;
  Event onAllHidden;

  /// Whether every watched object is hidden now.
  bool AllHidden() const;
  /// Whether the event has been raised.
  bool Raised() const { return raised_; }

  void Update() override;

  static void Reflect(TypeBuilder<AllHiddenEvent>& t) {
    t.Field("watch", &AllHiddenEvent::watch).Field("onAllHidden", &AllHiddenEvent::onAllHidden);
  }

 private:
  bool raised_ = false;
};

}  // namespace eng
