/*
 * Copies shownWith's own active flag to a GroupAlpha, added when absent; with shownWith unset, the
 * object takes no taps.
 */
#include "helpers/TapsWhileShown.h"

#include "platform/scene/ui/GroupAlpha.h"

ENG_REGISTER(TapsWhileShown, "TapsWhileShown")

void TapsWhileShown::Apply() {
  const eng::GameObject* with = shownWith.Get();
  const bool shown = with && with->ActiveSelf();
  auto* g = gameObject->GetComponent<eng::GroupAlpha>();
  if (!g) g = gameObject->AddComponent<eng::GroupAlpha>();
  g->interactable = shown;
  g->blocksPointer = shown;
}
