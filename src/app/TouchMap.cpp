/*
 * Measures how much of the design screen responds to a touch by testing the centre of each grid
 * cell. Share first collects the items that a NotYet speaks for, then raycasts every point. A
 * point counts once, either because Answers finds a working handler or because OnItemNotYetOffered
 * finds an early item there.
 */
#include "app/TouchMap.h"

#include <vector>

#include "helpers/NotYet.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/EventSystem.h"
#include "platform/scene/ui/GroupAlpha.h"

namespace app {

namespace {

// The nearest object with an enabled click or drag handler decides. If its group is not
// interactable the answer is false, and handlers further up are not asked.
bool Answers(const eng::GameObject* hit) {
  for (const eng::GameObject* o = hit; o; o = o->Parent()) {
    bool handles = false;
    for (auto& c : o->Components()) handles |= c->enabled && (c->HandlesClick() || c->HandlesDrag());
    if (handles) return eng::GroupAlpha::InheritedInteractable(o);
  }
  return false;
}

bool OnItemNotYetOffered(const std::vector<const eng::GameObject*>& early, eng::Vec3 world) {
  for (const eng::GameObject* item : early)
    if (NotYet::Covers(item, world)) return true;
  return false;
}

}  // namespace

float TouchMap::Share(eng::Engine& engine, int columns, int rows) {
  // The items a "not yet" answers: shown, listed by a NotYet, not taking drags now.
  std::vector<const eng::GameObject*> early;
  engine.scenes.ForEachObject([&](eng::GameObject* o) {
    const auto* notYet = o->GetComponent<NotYet>();
    if (!notYet || !o->ActiveInHierarchy()) return;
    for (const eng::WeakRef& item : notYet->items)
      if (item && item->ActiveInHierarchy() && !eng::GroupAlpha::InheritedInteractable(item.Get()))
        early.push_back(item.Get());
  });
  int answering = 0;
  // On the default grid, column 0 samples x = -9.55 and row 0 samples y = 5.35, so rows run
  // downwards.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Grid points on the design screen, 1920 x 1080, at the middle of each cell.
      const eng::Vec3 world{(c + 0.5f) / columns * 19.2f - 9.6f, 5.4f - (r + 0.5f) / rows * 10.8f, 0};
      const eng::Vec3 s = eng::Camera::WorldToScreen(world);
      const eng::GameObject* hit = engine.events->Raycast({s.x, s.y});
      answering += Answers(hit) || OnItemNotYetOffered(early, world);
    }
  // Both counts must be positive, or this divides by zero.
  return static_cast<float>(answering) / static_cast<float>(columns * rows);
}

}  // namespace app
