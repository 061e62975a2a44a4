#pragma once
// The catalogue of sprites drawn in code. Each sprite has its canvas size in pixels on
// the 1920x1080 design screen and a pivot, as fractions of its size measured from the
// left and from the bottom edge.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/Painter.h"

namespace content {

struct SpriteArt {
  std::string name;
  int w = 0, h = 0;
  std::function<void(Painter&)> draw;
  float pivotX = 0.5f, pivotY = 0.5f;
};

std::vector<SpriteArt> FoodSprites();
std::vector<SpriteArt> KitchenSprites();
std::vector<SpriteArt> ButtonSprites();
std::vector<SpriteArt> UiSprites();
std::vector<SpriteArt> ParticleSprites();
std::vector<SpriteArt> SceneSprites();
std::vector<SpriteArt> AdSprites();
std::vector<SpriteArt> FillingSprites();
std::vector<SpriteArt> ShapingSprites();
std::vector<SpriteArt> DecorSprites();
std::vector<SpriteArt> TreatSprites();
std::vector<SpriteArt> AllDrawnSprites();

/// The three fillings a child can cook.
enum class Filling { Aloo, Chicken, Paneer };
/// The filling `f` as a mound filling `mound` (its box `b`): the mash in its colours and the bits in it.
void FillingMound(Painter& p, const Shape& mound, Box b, Filling f, std::uint32_t seed);

/// The golden fried samosa at any spot and size; shared by its sprite and the logo.
void DrawClosedSamosa(Painter& p, Pt at, float scale);
/// Its outline at the same spot and size (to cut a bite out of it).
Shape ClosedSamosaBody(Pt at, float scale);

}  // namespace content
