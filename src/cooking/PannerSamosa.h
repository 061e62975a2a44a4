#pragma once
// The mixing step of the paneer filling (see MixingStep.h). Each table item carries a
// DragandDropPanner that passes its drags on. A drop takes MixVal 9 as a mix item (NextStep
// still takes 1); without frying it runs FryComplete; FryComplete leaves the loader shown.
#include "cooking/MixingStep.h"

class PannerSamosa : public MixingStep {
  ENG_COMPONENT(PannerSamosa)
 public:
  PannerSamosa();
  static void Reflect(eng::TypeBuilder<PannerSamosa>& t) { ReflectFamily(t); }
};
