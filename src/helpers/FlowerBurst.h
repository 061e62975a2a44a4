#pragma once
// Scene glue for the celebrations: the flower shower lives in the first scene and outlives
// it, so a scene's events cannot name it; they call Play here, which finds it.
#include "platform/core/Reflection.h"

class FlowerBurst : public eng::Component {
  ENG_COMPONENT(FlowerBurst)
 public:
  /// Plays the run's flower shower; nothing when the first scene made none.
  void Play();

  static void Reflect(eng::TypeBuilder<FlowerBurst>& t) { t.Method("Play", &FlowerBurst::Play); }
};
