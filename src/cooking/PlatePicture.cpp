#include "cooking/PlatePicture.h"

#include "cooking/AlbumPages.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"

ENG_REGISTER(PlatePicture, "PlatePicture")

void PlatePicture::Show(const AlbumPlate& plate) {
  const eng::Assets& assets = eng::Engine::Current().assets;
  for (size_t i = 0; i < layers.size(); ++i) {
    eng::GameObject* o = layers[i].Get();
    if (!o) continue;
    const eng::Sprite* sprite = i < plate.layers.size() && !plate.layers[i].empty() ? assets.FindSprite(plate.layers[i]) : nullptr;
    o->SetActive(sprite != nullptr);
    if (auto* image = o->GetComponent<eng::Image>(); image && sprite) image->sprite = sprite;
  }
  if (eng::GameObject* t = taste.Get())
    if (auto* image = t->GetComponent<eng::Image>()) {
      if (!sawTaste_) authoredTaste_ = image->sprite, sawTaste_ = true;
      const eng::Sprite* bitten = plate.filling.empty() ? nullptr : assets.FindSprite(bitePrefix + plate.filling);
      image->sprite = bitten ? bitten : authoredTaste_;
    }
}
