/*
 * Update moves each item through two one-way flags, offered and then used, and fades it at the
 * moment the second is set.
 */
#include "helpers/UsedItems.h"

#include "platform/scene/ui/GroupAlpha.h"
#include "platform/scene/ui/Image.h"

ENG_REGISTER(UsedItems, "UsedItems")

void UsedItems::Awake() {
  // The flags run parallel to items by index and are sized only here, so a list that grows
  // afterwards would be indexed past their end.
  offered_.assign(items.size(), 0);
  used_.assign(items.size(), 0);
}

void UsedItems::Update() {
  for (size_t i = 0; i < items.size(); ++i) {
    eng::GameObject* item = items[i];
    if (!item || used_[i] || !item->ActiveInHierarchy()) continue;
    const bool takes = eng::GroupAlpha::InheritedInteractable(item);
    if (takes) {
      offered_[i] = 1;
      continue;
    }
    if (!offered_[i]) continue;
    used_[i] = 1;
    // The item and what is drawn on it fade together.
    auto fade = [this](eng::GameObject* o) {
      if (auto* image = o->GetComponent<eng::Image>()) image->color.a = alpha;
    };
    fade(item);
    for (int k = 0; k < item->ChildCount(); ++k) fade(item->Child(k));
  }
}
