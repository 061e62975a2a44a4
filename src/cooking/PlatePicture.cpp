/*
 * Redraws a plate from sprite names: Show matches layer objects to names by index, then
 * ShowFilling sets the two samosa images. Show can be repeated, since each call decides every
 * layer's visibility anew.
 */
#include "cooking/PlatePicture.h"

#include "cooking/AlbumPages.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/scene/ui/Image.h"

ENG_REGISTER(PlatePicture, "PlatePicture")

void PlatePicture::Show(const AlbumPlate& plate) {
  const eng::Assets& assets = eng::Engine::Current().assets;
  for (size_t i = 0; i < layers.size(); ++i) {
    eng::GameObject* o = layers[i].Get();
    if (!o) continue;
    const eng::Sprite* sprite =
        i < plate.layers.size() && !plate.layers[i].empty() ? assets.FindSprite(plate.layers[i]) : nullptr;
    // A layer with no name, or whose sprite is not found, hides; its Image keeps the old sprite
    // unseen.
    o->SetActive(sprite != nullptr);
    if (auto* image = o->GetComponent<eng::Image>(); image && sprite) image->sprite = sprite;
  }
  ShowFilling(taste, bitePrefix, plate.filling, authoredTaste_);
  ShowFilling(open, openPrefix, plate.filling, authoredOpen_);
}

void PlatePicture::ShowFilling(const eng::WeakRef& target, const std::string& prefix, const std::string& filling,
                               const eng::Sprite*& authored) {
  eng::GameObject* o = target.Get();
  auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
  if (!image) return;
  // Captured before the first overwrite; without it, a plate of unknown filling would go on
  // showing the previous plate's samosa.
  if (!authored) authored = image->sprite;
  const eng::Sprite* chosen = filling.empty() ? nullptr : eng::Engine::Current().assets.FindSprite(prefix + filling);
  image->sprite = chosen ? chosen : authored;
}
