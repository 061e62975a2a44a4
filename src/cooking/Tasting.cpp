/*
 * Runs as a chain of timed calls: Start schedules Bite, and Bite schedules Yum.
 */
#include "cooking/Tasting.h"

#include "cooking/ChosenRecipe.h"
#include "platform/core/Assets.h"
#include "platform/scene/ui/Image.h"

ENG_REGISTER(Tasting, "Tasting")

void Tasting::Start() {
  if (eng::GameObject* f = face.Get()) f->SetActive(false);
  Invoke("Bite", biteDelay);
}

void Tasting::Bite() {
  const eng::Assets& assets = eng::Engine::Current().assets;
  const eng::Sprite* bitten = assets.FindSprite(bitePrefix + ChosenRecipe::Filling());
  // With the default prefix, "paneer" looks up "samosa_bite_paneer" first; if both lookups fail
  // the sprite stays, but onBite and Yum still follow.
  if (!bitten) bitten = assets.FindSprite(bitePrefix + fallbackFilling);
  if (eng::GameObject* s = samosa.Get())
    if (auto* image = s->GetComponent<eng::Image>(); image && bitten) image->sprite = bitten;
  onBite.Invoke();
  Invoke("Yum", yumDelay);
}

void Tasting::Yum() {
  if (eng::GameObject* f = face.Get()) f->SetActive(true);
  onYum.Invoke();
}
