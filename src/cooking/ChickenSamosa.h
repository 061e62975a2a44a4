#pragma once
// The mixing step of the chicken filling (see MixingStep.h). Each table item carries a
// DragandDropChicken that passes its drags on. It writes "Kar" before every offer; a drop
// takes MixVal 9 as a mix item (NextStep still takes 1); without frying it runs FryComplete;
// FryComplete leaves the loader panel shown.
#include "cooking/MixingStep.h"

class ChickenSamosa : public MixingStep {
  ENG_COMPONENT(ChickenSamosa)
 public:
  ChickenSamosa();
  static void Reflect(eng::TypeBuilder<ChickenSamosa>& t) { ReflectFamily(t); }
};
