/*
 * Hands the authored filling to ChosenRecipe at creation; an unknown name is reported by the
 * load-time validator, not caught in Awake.
 */
#include "cooking/RecipeChoice.h"

#include "cooking/ChosenRecipe.h"

ENG_REGISTER(RecipeChoice, "RecipeChoice")

void RecipeChoice::Reflect(eng::TypeBuilder<RecipeChoice>& t) {
  t.Field("filling", &RecipeChoice::filling);
  t.Validate([](const RecipeChoice& c, eng::LoadContext& ctx) {
    if (!ChosenRecipe::Known(c.filling)) ctx.Error("filling '" + c.filling + "' is not one of aloo, chicken, paneer");
  });
}

void RecipeChoice::Awake() { ChosenRecipe::Choose(filling); }
