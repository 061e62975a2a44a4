// Particles draw from the effects' stream of the shared generator: one seed, the same sparks
// wherever the emitters live in memory; another seed, other sparks; and the game's own draws
// never move because particles were emitted.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/scene/ParticleEmitter.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

const char* kScene = R"({"objects": [
  {"name": "Sparks", "position": [1, 2, 0], "components": [{"type": "ParticleEmitter", "playOnAwake": true, "loop": true}]},
  {"name": "Burst", "position": [1, 2, 0], "components": [{"type": "ParticleEmitter"}]}]})";

// Every particle position of both emitters after half a second of a fresh run with `seed`.
std::vector<float> SparksWithSeed(uint64_t seed) {
  eng::Random::Seed(seed);
  TestWorld w(false);
  w.AddScene("S", kScene);
  EXPECT_TRUE(w.Load("S"));
  w.Get("Burst")->GetComponent<eng::ParticleEmitter>()->Emit(5);
  w.Step(0.5);
  std::vector<float> out;
  for (const char* name : {"Sparks", "Burst"})
    for (const eng::Particle& p : w.Get(name)->GetComponent<eng::ParticleEmitter>()->Particles())
      out.insert(out.end(), {p.position.x, p.position.y, p.angle});
  return out;
}

}  // namespace

TEST(Particles, OneSeedGivesTheSameParticlesAndAnotherSeedOthers) {
  const std::vector<float> first = SparksWithSeed(11);
  ASSERT_EQ(first.size(), 3u * (5 + 10));  // 20 a second for half a second, plus the burst
  // A second world with the same seed; the heap kept busy meanwhile, so its emitters most
  // likely live at other addresses.
  std::vector<std::unique_ptr<int>> shuffleTheHeap;
  for (int i = 0; i < 64; ++i) shuffleTheHeap.push_back(std::make_unique<int>(i));
  EXPECT_EQ(SparksWithSeed(11), first);
  const std::vector<float> other = SparksWithSeed(12);
  ASSERT_EQ(other.size(), first.size());
  EXPECT_NE(other, first);
}

TEST(Particles, TwoEmittersInOneSpotScatterDifferently) {
  eng::Random::Seed(4);
  TestWorld w(false);
  w.AddScene("S", kScene);
  ASSERT_TRUE(w.Load("S"));
  auto* a = w.Get("Sparks")->GetComponent<eng::ParticleEmitter>();
  auto* b = w.Get("Burst")->GetComponent<eng::ParticleEmitter>();
  a->Stop();
  a->Emit(1);
  b->Emit(1);
  w.Step(0.2);
  EXPECT_NE(a->Particles().at(0).position.x, b->Particles().at(0).position.x);
}

TEST(Particles, EmittingDrawsNothingFromTheGamesOwnStream) {
  eng::Random::Seed(5);
  const int untouched = eng::Random::Range(1000000);
  eng::Random::Seed(5);
  TestWorld w(false);
  w.AddScene("S", kScene);
  ASSERT_TRUE(w.Load("S"));
  w.Get("Burst")->GetComponent<eng::ParticleEmitter>()->Emit(50);
  w.Step(0.5);
  EXPECT_EQ(eng::Random::Range(1000000), untouched);
}
