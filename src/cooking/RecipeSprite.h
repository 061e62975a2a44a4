#pragma once
// Shows the chosen filling on its object's Image: at creation the image takes the sprite
// given for the filling the child chose (an unset one leaves the authored sprite). With
// `look` set (0 or more) it gives that look of the shaping step on the same object instead,
// so the samosas are filled with what the child cooked.
#include "platform/core/Assets.h"
#include "platform/core/Reflection.h"

class RecipeSprite : public eng::Component {
  ENG_COMPONENT(RecipeSprite)
 public:
  const eng::Sprite* aloo = nullptr;
  const eng::Sprite* chicken = nullptr;
  const eng::Sprite* paneer = nullptr;
  int look = -1;  // the shaping step's look to replace, or -1 for this object's Image

  /// At creation: puts the chosen filling's sprite in place.
  void Awake() override;
  /// The sprite for the chosen filling (nullptr when that one is not set).
  const eng::Sprite* Chosen() const;

  static void Reflect(eng::TypeBuilder<RecipeSprite>& t);
};
