// The flower shower: hidden until played, played all at once, one kept for the whole run.
#include <gtest/gtest.h>

#include "helpers/FlowerBurst.h"
#include "helpers/FlowerParticle.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// The @ entries refer to the children's ids. Neither child is marked inactive here, so when a test
// finds them hidden, the component did it.
const char* kFirst = R"({"objects": [
  {"name": "Flowers", "tag": "Respawn", "components": [{"type": "FlowerParticle", "FlowerP": ["@a", "@b"]}], "children": [
    {"name": "A", "id": "a", "components": [{"type": "ParticleEmitter", "rate": 30}]},
    {"name": "B", "id": "b", "components": [{"type": "ParticleEmitter", "rate": 30}]}]}]})";

// Registers three scenes but loads none, so a test chooses where its run begins: with a shower,
// without one, or with a shower that lists no emitters.
struct Shower : TestWorld {
  Shower() : TestWorld(false) {
    AddScene("First", kFirst);
    AddScene("Party", R"({"objects": [{"name": "Step", "components": [{"type": "FlowerBurst"}]}]})");
    AddScene("Empty",
             R"({"objects": [{"name": "Bare", "tag": "Respawn", "components": [{"type": "FlowerParticle"}]}]})");
  }
  eng::ParticleEmitter* Emitter(const std::string& path) { return Get(path)->GetComponent<eng::ParticleEmitter>(); }
};

}  // namespace

TEST(FlowerParticle, TheEmittersStayHiddenUntilPlayedThenShowAndPlayForGood) {
  Shower s;
  ASSERT_TRUE(s.Load("First"));
  // Gives the component a frame to run before the emitters are checked.
  s.Frames(1);
  EXPECT_FALSE(s.Get("Flowers/A")->ActiveSelf());
  EXPECT_FALSE(s.Get("Flowers/B")->ActiveSelf());
  s.engine.scenes.FindObjectOfType<FlowerParticle>()->PlayFlowerParticle();
  for (const char* e : {"Flowers/A", "Flowers/B"}) {
    EXPECT_TRUE(s.Get(e)->ActiveSelf()) << e;
    EXPECT_TRUE(s.Emitter(e)->isPlaying()) << e;
  }
  s.Step(3);
  EXPECT_TRUE(s.Get("Flowers/A")->ActiveSelf()) << "shown for good once played";
}

TEST(FlowerParticle, PlayWithNoEmittersDoesNothing) {
  Shower s;
  ASSERT_TRUE(s.Load("Empty"));
  s.Frames(1);
  auto* bare = s.engine.scenes.FindObjectOfType<FlowerParticle>();
  ASSERT_TRUE(bare);
  bare->PlayFlowerParticle();
  s.Frames(1);
  EXPECT_TRUE(s.Get("Bare")->ActiveSelf());
  EXPECT_EQ(s.Get("Bare")->ChildCount(), 0);
  // An empty emitter list counts as valid, so nothing may be logged.
  EXPECT_TRUE(s.Log().empty()) << ::testing::PrintToString(s.Log());
}

TEST(FlowerParticle, LoadingItsSceneAgainKeepsTheFirstShowerAndALaterSceneCanPlayIt) {
  Shower s;
  ASSERT_TRUE(s.Load("First"));
  s.Frames(1);
  // Held as a weak reference, because the object has to be identified again after the scene is
  // reloaded.
  eng::WeakRef first = s.Get("Flowers");
  s.engine.scenes.LoadScene("First");
  s.Frames(2);
  const std::vector<eng::GameObject*> tagged = s.engine.scenes.FindGameObjectsWithTag("Respawn");
  // The second load brings its own Flowers object, so a count of one means the newcomer was
  // dropped; the next line shows which one stayed.
  ASSERT_EQ(tagged.size(), 1u);
  EXPECT_EQ(tagged[0], first.Get());
  s.engine.scenes.LoadScene("Party");
  s.Frames(1);
  s.Get("Step")->GetComponent<FlowerBurst>()->Play();
  // Party contains no Flowers, so finding this path at all proves that the shower and its children
  // outlived the scene change.
  EXPECT_TRUE(s.Emitter("Flowers/A")->isPlaying());
  s.Frames(30);
  // Thirty frames are half a second, enough for about 15 particles at a rate of 30.
  EXPECT_FALSE(s.Emitter("Flowers/B")->Particles().empty());
}

TEST(FlowerParticle, ABurstWithoutAShowerInTheRunDoesNothing) {
  Shower s;
  // Starting directly in Party means no shower was ever created, and the burst must accept that
  // without logging.
  ASSERT_TRUE(s.Load("Party"));
  s.Frames(1);
  s.Get("Step")->GetComponent<FlowerBurst>()->Play();
  s.Frames(1);
  EXPECT_TRUE(s.Log().empty()) << ::testing::PrintToString(s.Log());
}
