#pragma once
// Sits in each filling scene and tells the run which filling the child is cooking, as the
// scene opens, so the later steps show that filling.
#include <string>

#include "platform/core/Reflection.h"

class RecipeChoice : public eng::Component {
  ENG_COMPONENT(RecipeChoice)
 public:
  std::string filling;  // "aloo", "chicken" or "paneer"

  /// At creation: the run's chosen filling becomes this scene's.
  void Awake() override;

  static void Reflect(eng::TypeBuilder<RecipeChoice>& t);
};
