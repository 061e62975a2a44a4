/*
 * Joins the eleven groups of drawn sprites into one list, in the order named, moving each entry
 * instead of copying.
 */
#include "content/Sprites.h"

namespace content {

std::vector<SpriteArt> AllDrawnSprites() {
  std::vector<SpriteArt> all;
  for (auto group : {FoodSprites, KitchenSprites, ButtonSprites, UiSprites, ParticleSprites, SceneSprites, AdSprites,
                     FillingSprites, ShapingSprites, DecorSprites, TreatSprites})
    for (SpriteArt& s : group()) all.push_back(std::move(s));
  return all;
}

}  // namespace content
