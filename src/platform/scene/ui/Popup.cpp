#include "platform/scene/ui/Popup.h"

#include <algorithm>

#include "platform/scene/OnTop.h"

namespace eng {

ENG_REGISTER(Popup, "Popup")

// From creation, hidden objects included: a popup is authored hidden and shown later.
void Popup::Awake() { Engine::Current().System<PopupList>().live.push_back(this); }

void Popup::OnDestroy() { std::erase(Engine::Current().System<PopupList>().live, this); }

bool Popup::AnyOpen() {
  // What the back key would close first (an ad, the parents' gate, a popup) is on top too.
  if (Engine::Current().onTop.AnyOpen()) return true;
  const std::vector<Popup*>& live = Engine::Current().System<PopupList>().live;
  return std::any_of(live.begin(), live.end(), [](const Popup* p) {
    return p->gameObject && !p->gameObject->IsDestroyed() && p->gameObject->ActiveInHierarchy();
  });
}

GameObject* Popup::OpenClose() {
  const std::vector<Popup*>& live = Engine::Current().System<PopupList>().live;
  for (auto it = live.rbegin(); it != live.rend(); ++it) {
    const Popup* p = *it;
    if (p->gameObject && !p->gameObject->IsDestroyed() && p->gameObject->ActiveInHierarchy() && p->close &&
        p->close->ActiveInHierarchy())
      return p->close.Get();
  }
  return nullptr;
}

}  // namespace eng
