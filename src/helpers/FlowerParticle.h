#pragma once
// The flower shower of the celebrations: a set of flower emitters kept hidden until the
// first PlayFlowerParticle, then shown and played all together. Made in the first scene, it
// survives every load; a later copy (counted by the tag "Respawn") removes itself.
#include <vector>

#include "platform/scene/ParticleEmitter.h"

class FlowerParticle : public eng::Component {
  ENG_COMPONENT(FlowerParticle)
 public:
  /// The flower emitters, each on an object of its own (children of this one, so they
  /// survive the loads with it).
  std::vector<eng::Ref<eng::ParticleEmitter>> FlowerP;

  /// Shows every emitter's object and starts it playing, first to last.
  void PlayFlowerParticle();

  void Awake() override;

  static void Reflect(eng::TypeBuilder<FlowerParticle>& t);
};
