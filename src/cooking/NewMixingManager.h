#pragma once
// The mixing step of the aloo filling (see MixingStep.h). Its table items' drag events are
// bound in the scene, through each item's DragEventRelay, to OnBeginDrag (with the item
// itself), OnDrag and OnEndDrag. Mix items have MixVal 1. Without frying it only raises
// OnComplete, leaving the next button to the scene's listeners; FryComplete hides the loader.
#include "cooking/MixingStep.h"

class NewMixingManager : public MixingStep {
  ENG_COMPONENT(NewMixingManager)
 public:
  NewMixingManager();
  static void Reflect(eng::TypeBuilder<NewMixingManager>& t) { ReflectFamily(t); }
};
