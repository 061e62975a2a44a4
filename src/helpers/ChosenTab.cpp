/*
 * Rescales and tints the whole row on each choice, using size_ to remember the factor already
 * applied to each tab.
 */
#include "helpers/ChosenTab.h"

#include "platform/scene/ui/Image.h"

ENG_REGISTER(ChosenTab, "ChosenTab")

void ChosenTab::Awake() { size_.assign(tabs.size(), 1.0f); }

void ChosenTab::Choose(int n) {
  chosen_ = n;
  for (size_t i = 0; i < tabs.size(); ++i) {
    eng::GameObject* tab = tabs[i];
    if (!tab) continue;
    const bool chosen = static_cast<int>(i) == n;
    const float size = chosen ? grow : 1.0f;
    // Dividing by the old factor stops growth piling up: at 1.12, choosing the same tab again
    // multiplies by 1.
    tab->SetLocalScale(tab->LocalScale() * (size / size_[i]));
    size_[i] = size;
    const float c = chosen ? 1.0f : dimmed;
    // The tab and the picture on it dim together.
    auto tint = [c](eng::GameObject* o) {
      if (auto* image = o->GetComponent<eng::Image>()) image->color = {c, c, c, image->color.a};
    };
    tint(tab);
    for (int k = 0; k < tab->ChildCount(); ++k) tint(tab->Child(k));
  }
}
