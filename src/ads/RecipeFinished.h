#pragma once
// Sits in the happy-ending scene: when it comes on, the house network hears that the child
// finished a recipe, which is what its frequency cap waits for before any interstitial.
#include "platform/core/Reflection.h"

class RecipeFinished : public eng::Component {
  ENG_COMPONENT(RecipeFinished)
 public:
  void Start() override;
  static void Reflect(eng::TypeBuilder<RecipeFinished>&) {}
};
