/*
 * Picks the sprite for the chosen filling once, in Awake, and puts it either in the Samosa's list
 * of looks or in the object's own Image, depending on `look`.
 */
#include "cooking/RecipeSprite.h"

#include "cooking/ChosenRecipe.h"
#include "cooking/Samosa.h"
#include "platform/scene/ui/Image.h"

ENG_REGISTER(RecipeSprite, "RecipeSprite")

void RecipeSprite::Reflect(eng::TypeBuilder<RecipeSprite>& t) {
  t.Field("aloo", &RecipeSprite::aloo).Field("chicken", &RecipeSprite::chicken).Field("paneer", &RecipeSprite::paneer);
  t.Field("look", &RecipeSprite::look, -1, 16);
  t.Validate([](const RecipeSprite& c, eng::LoadContext& ctx) {
    if (c.look < 0 && !c.gameObject->GetComponent<eng::Image>()) ctx.Error("needs an Image on its object");
    if (c.look >= 0 && !c.gameObject->GetComponent<Samosa>()) ctx.Error("'look' needs the shaping step on its object");
  });
}

const eng::Sprite* RecipeSprite::Chosen() const {
  const std::string& f = ChosenRecipe::Filling();
  // Any filling other than "chicken" or "paneer" gives aloo.
  return f == "chicken" ? chicken : f == "paneer" ? paneer : aloo;
}

void RecipeSprite::Awake() {
  const eng::Sprite* sprite = Chosen();
  if (!sprite) return;
  if (look >= 0) {
    // Both pastry pieces read this list, so one swap changes the look for both; with 4 entries, a
    // `look` of 4 is skipped.
    if (auto* step = gameObject->GetComponent<Samosa>(); step && look < static_cast<int>(step->SamosaSpr.size()))
      step->SamosaSpr[look] = sprite;
    return;
  }
  if (auto* image = gameObject->GetComponent<eng::Image>()) image->sprite = sprite;
}
