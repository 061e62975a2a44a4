/*
 * Passes the plate's look between two instances through one static list: Remember fills it, and
 * Start on an instance with showRemembered reads it.
 */
#include "cooking/FinishedPlate.h"

#include "platform/core/Assets.h"
#include "platform/scene/ui/Image.h"

ENG_REGISTER(FinishedPlate, "FinishedPlate")

std::vector<FinishedPlate::Look>& FinishedPlate::Remembered() {
  // Static, so the list outlives the component that filled it.
  static std::vector<Look> looks;
  return looks;
}

void FinishedPlate::Remember() {
  std::vector<Look>& looks = Remembered();
  looks.clear();
  ++generation_;
  for (const eng::WeakRef& layer : layers) {
    Look look;
    if (eng::GameObject* o = layer.Get()) {
      look.shown = o->ActiveSelf();
      if (auto* image = o->GetComponent<eng::Image>()) look.sprite = image->sprite;
    }
    // A missing layer still adds an entry, because Start matches looks to layers by index.
    looks.push_back(look);
  }
}

std::vector<std::string> FinishedPlate::RememberedSprites() {
  std::vector<std::string> names;
  for (const Look& look : Remembered()) names.push_back(look.shown && look.sprite ? look.sprite->name : "");
  return names;
}

void FinishedPlate::Start() {
  if (showRemembered) {
    const std::vector<Look>& looks = Remembered();
    for (size_t i = 0; i < looks.size() && i < layers.size(); ++i) {
      eng::GameObject* o = layers[i].Get();
      if (!o) continue;
      o->SetActive(looks[i].shown);
      auto* image = o->GetComponent<eng::Image>();
      // A layer remembered without a sprite keeps its authored one.
      if (image && looks[i].sprite) image->sprite = looks[i].sprite;
    }
  }
  Invoke("Cheer", cheerDelay);
}

void FinishedPlate::Cheer() { onCheer.Invoke(); }
