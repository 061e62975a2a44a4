/*
 * Looks the FlowerParticle up by type on every Play, so no pointer to it is kept.
 */
#include "helpers/FlowerBurst.h"

#include "helpers/FlowerParticle.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

ENG_REGISTER(FlowerBurst, "FlowerBurst")

void FlowerBurst::Play() {
  if (auto* flowers = eng::Engine::Current().scenes.FindObjectOfType<FlowerParticle>()) flowers->PlayFlowerParticle();
}
