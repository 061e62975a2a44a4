/*
 * Turns a finished plate into a star for its filling, an album page and the next locked treat, all
 * recorded from Awake. Start then shows the gift from that result, and OpenGift reveals the prize.
 * notedPlate_ holds the generation already rewarded, which keeps a repeated call from rewarding it
 * again.
 */
#include "cooking/RecipeRewards.h"

#include "cooking/AlbumPages.h"
#include "cooking/ChosenRecipe.h"
#include "cooking/CookedStars.h"
#include "cooking/FinishedPlate.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ui/Image.h"
#include "platform/services/Prefs.h"

ENG_REGISTER(RecipeRewards, "RecipeRewards")

void RecipeRewards::CheckScene(const RecipeRewards& r, eng::LoadContext& ctx) {
  if (r.unlockFlags.size() != r.unlockKeys.size() || r.unlockSprites.size() != r.unlockKeys.size())
    ctx.Error("unlockKeys, unlockFlags and unlockSprites differ in length (" + std::to_string(r.unlockKeys.size()) +
              ", " + std::to_string(r.unlockFlags.size()) + ", " + std::to_string(r.unlockSprites.size()) + ")");
  for (size_t i = 0; i < r.unlockKeys.size(); ++i)
    if (r.unlockKeys[i].empty()) ctx.Error("unlockKeys[" + std::to_string(i) + "] is empty");
}

std::vector<PlayUnlock> RecipeRewards::Order() const {
  std::vector<PlayUnlock> order;
  // Positions here must match unlockSprites, because lastUnlocked_ indexes both.
  for (size_t i = 0; i < unlockKeys.size() && i < unlockFlags.size(); ++i)
    order.push_back({unlockKeys[i], unlockFlags[i]});
  return order;
}

// Noted at creation, so the plate is kept even when the game is closed at this very frame.
void RecipeRewards::Awake() { NoteFinishedRecipe(); }

void RecipeRewards::NoteFinishedRecipe() {
  // Plates are told apart by generation, not contents, so an identical plate of a new generation
  // is rewarded too.
  if (!FinishedPlate::HasRemembered() || FinishedPlate::Generation() == notedPlate_) return;
  notedPlate_ = FinishedPlate::Generation();
  eng::Engine& engine = eng::Engine::Current();
  const std::string filling = ChosenRecipe::Filling();
  eng::Log::Write("Recipe finished: " + (filling.empty() ? std::string("-") : filling));
  // Without a known filling only the star is skipped; the page and the unlock still follow.
  if (!filling.empty()) CookedStars::AddOne(engine.prefs, filling);
  AlbumPages::Add(engine.prefs, {filling, FinishedPlate::RememberedSprites()}, &engine.assets);
  const std::vector<PlayUnlock> order = Order();
  // With the first of three treats open, this grants the second and returns 1; with all open it
  // returns -1 and Start shows no gift.
  lastUnlocked_ = PlayUnlocks::GrantNext(engine.prefs, order);
  opened_ = false;
  if (lastUnlocked_ >= 0) {
    const PlayUnlock& u = order[lastUnlocked_];
    eng::Log::Write("Unlocked by playing: " + u.key + (u.flag >= 0 ? " flag " + std::to_string(u.flag) : ""));
  }
}

void RecipeRewards::Start() {
  // The last test also guards the unlockSprites lookup below, which runs only when hasGift is
  // true.
  const bool hasGift = lastUnlocked_ >= 0 && !opened_ && FinishedPlate::HasRemembered() &&
                       FinishedPlate::Generation() == notedPlate_ &&
                       static_cast<size_t>(lastUnlocked_) < unlockSprites.size();
  if (eng::GameObject* g = gift.Get()) g->SetActive(hasGift);
  if (eng::GameObject* p = prize.Get()) {
    p->SetActive(false);
    if (auto* image = p->GetComponent<eng::Image>(); image && hasGift && unlockSprites[lastUnlocked_])
      image->sprite = unlockSprites[lastUnlocked_];
  }
}

void RecipeRewards::OpenGift() {
  eng::GameObject* g = gift.Get();
  // The gift's own active flag, set in Start, decides whether there is anything to open; opened_
  // makes a second tap do nothing.
  if (opened_ || !g || !g->ActiveSelf()) return;
  opened_ = true;
  if (eng::GameObject* p = prize.Get()) p->SetActive(true);
  onOpen.Invoke();
}
