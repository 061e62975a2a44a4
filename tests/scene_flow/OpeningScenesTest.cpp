// The opening scenes as a child meets them: the splash moves on by itself, the big play
// button opens the recipe menu, and each recipe card is a big target asking for its scene.
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/EventSystem.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

struct Game : TestWorld {
  Game() { UseGameScenes(); }
  // The object that would take a tap `dx`, `dy` design pixels from `obj`'s centre.
  eng::GameObject* TapTarget(eng::GameObject* obj, float dx, float dy) {
    const eng::Vec3 s = eng::Camera::WorldToScreen(obj->Position());
    eng::GameObject* hit = engine.events->Raycast({s.x + dx, s.y + dy});
    for (; hit; hit = hit->Parent())
      if (hit == obj) return obj;
    return nullptr;
  }
};

}  // namespace

TEST(OpeningScenes, SplashThenHomeThenThePlayButtonOpensTheMenu) {
  Game g;
  ASSERT_TRUE(g.Load("Splash"));
  g.RunUntil(1.5);
  ASSERT_EQ(g.engine.scenes.ActiveName(), "Home");
  g.Tap("PlayBtn");
  g.Step(0.5);
  EXPECT_EQ(g.engine.scenes.ActiveName(), "Menu");
}

TEST(OpeningScenes, ButtonsAreBigTargetsForSmallFingers) {
  Game g;
  // At least 120 design pixels across: a tap 60 px off the centre, either way, still counts.
  for (const auto& [scene, button] : {std::pair{"Home", "PlayBtn"},
                                      {"Menu", "AlooCard"},
                                      {"Menu", "ChickenCard"},
                                      {"Menu", "PaneerCard"},
                                      {"Menu", "HomeBtn"}}) {
    ASSERT_TRUE(g.Load(scene));
    g.Frames(1);
    eng::GameObject* b = g.Get(button);
    ASSERT_NE(b, nullptr);
    for (auto [dx, dy] : {std::pair{-60.0f, 0.0f}, {60, 0}, {0, -60}, {0, 60}})
      EXPECT_EQ(g.TapTarget(b, dx, dy), b) << scene << "/" << button << " at " << dx << "," << dy;
  }
}

TEST(OpeningScenes, RecipeCardsOpenTheirFillingScenes) {
  Game g;
  for (const auto& [card, level] :
       {std::pair{"AlooCard", "AlooFilling"}, {"ChickenCard", "ChickenFilling"}, {"PaneerCard", "PaneerFilling"}}) {
    ASSERT_TRUE(g.Load("Menu"));
    g.Frames(1);
    g.Tap(card);
    g.Step(0.5);  // the load follows 0.3 s after the tap
    EXPECT_EQ(g.engine.scenes.ActiveName(), level) << card;
  }
}
