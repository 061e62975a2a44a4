#include "helpers/FlowerParticle.h"

#include "platform/core/SceneManager.h"

ENG_REGISTER(FlowerParticle, "FlowerParticle")

void FlowerParticle::Reflect(eng::TypeBuilder<FlowerParticle>& t) {
  t.SurvivesSceneLoads();
  t.Field("FlowerP", &FlowerParticle::FlowerP);
  t.Method("PlayFlowerParticle", &FlowerParticle::PlayFlowerParticle);
  t.Validate([](const FlowerParticle& f, eng::LoadContext& ctx) {
    for (size_t i = 0; i < f.FlowerP.size(); ++i)
      if (!f.FlowerP[i]) ctx.Error("FlowerP[" + std::to_string(i) + "] is not set");
  });
}

void FlowerParticle::Awake() {
  for (eng::ParticleEmitter* e : FlowerP)
    if (e) e->gameObject->SetActive(false);
  eng::SceneManager& scenes = eng::Engine::Current().scenes;
  scenes.DontDestroyOnLoad(gameObject);
  // The shower kept from an earlier scene carries the tag too: this copy goes at the end of
  // the frame.
  if (scenes.FindGameObjectsWithTag("Respawn").size() >= 2) scenes.Destroy(gameObject);
}

void FlowerParticle::PlayFlowerParticle() {
  for (eng::ParticleEmitter* e : FlowerP) {
    if (!e) continue;
    e->gameObject->SetActive(true);
    e->Play();
  }
}
