#pragma once
// On each table item of the paneer filling: passes the item's drags on to the scene's
// PannerSamosa after its own scene-wired entries. No fields of its own.
#include "cooking/MixingDragRelay.h"
#include "cooking/PannerSamosa.h"

class DragandDropPanner : public MixingDragRelay<PannerSamosa> {
  ENG_COMPONENT(DragandDropPanner)
 public:
  static void Reflect(eng::TypeBuilder<DragandDropPanner>& t) { t.Base<eng::DragEventRelay>(); }
};
