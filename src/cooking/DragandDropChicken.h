#pragma once
// On each table item of the chicken filling: passes the item's drags on to the scene's
// ChickenSamosa after its own scene-wired entries. No fields of its own.
#include "cooking/ChickenSamosa.h"
#include "cooking/MixingDragRelay.h"

class DragandDropChicken : public MixingDragRelay<ChickenSamosa> {
  ENG_COMPONENT(DragandDropChicken)
 public:
  static void Reflect(eng::TypeBuilder<DragandDropChicken>& t) { t.Base<eng::DragEventRelay>(); }
};
