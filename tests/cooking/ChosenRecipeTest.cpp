// The child's own recipe all the way through: the filling chosen in a filling scene is what
// the shaping bowl and spoons hold, what the samosas are filled with and what the happy
// ending shows inside the bitten samosa, across scene loads and a trip back to the menu.
#include <gtest/gtest.h>

#include "cooking/ChosenRecipe.h"
#include "cooking/Samosa.h"
#include "platform/scene/ui/Image.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

std::string SpriteOf(TestWorld& w, const std::string& path) {
  eng::GameObject* o = w.Get(path);
  const eng::Image* image = o ? o->GetComponent<eng::Image>() : nullptr;
  return image && image->sprite ? image->sprite->name : "";
}

struct Carried {
  const char* scene;
  const char* filling;
  const char* bowl;
  const char* spoon;
  const char* filled;
  const char* bitten;
};

}  // namespace

TEST(ChosenRecipe, TheChosenFillingGoesThroughShapingAndTheHappyEnding) {
  const Carried cases[] = {
      {"ChickenFilling", "chicken", "fried_chicken", "spoonful_chicken", "samosa_filled_chicken",
       "samosa_open_chicken"},
      {"PaneerFilling", "paneer", "mix_paneer", "spoonful_paneer", "samosa_filled_paneer", "samosa_open_paneer"},
      {"AlooFilling", "aloo", "fried_aloo", "spoonful", "samosa_filled", "samosa_open_aloo"},
  };
  for (const Carried& c : cases) {
    SCOPED_TRACE(c.scene);
    TestWorld w;
    w.UseGameScenes();
    ASSERT_TRUE(w.Load(c.scene));
    w.Step(0.2);
    EXPECT_EQ(ChosenRecipe::Filling(), c.filling);
    // Back to the menu on the way (the popup's menu button) changes nothing.
    ASSERT_TRUE(w.Load("Menu"));
    ASSERT_TRUE(w.Load("Shaping"));
    w.Step(0.1);
    for (const char* bowl : {"Canvas/Table/3/Filling", "Canvas/Table/4/Filling"})
      EXPECT_EQ(SpriteOf(w, bowl), c.bowl) << bowl;
    EXPECT_EQ(SpriteOf(w, "Canvas/Runners/Spoonful1"), c.spoon);
    const Samosa* step = w.Get("ShapingStep")->GetComponent<Samosa>();
    ASSERT_TRUE(step && step->SamosaSpr.size() == 4);
    EXPECT_EQ(step->SamosaSpr[2]->name, c.filled);
    EXPECT_EQ(step->SamosaSpr[3]->name, "samosa_raw");  // the closed look is the same for all
    ASSERT_TRUE(w.Load("Celebration"));
    w.Step(0.1);
    EXPECT_EQ(SpriteOf(w, "Canvas/Table/Spread/Plate/Samosas/Samosa2"), c.bitten);
  }
}

TEST(ChosenRecipe, AnUnknownFillingKeepsTheChoiceAndIsReported) {
  ChosenRecipe::Choose("chicken");
  ChosenRecipe::Choose("pizza");
  EXPECT_EQ(ChosenRecipe::Filling(), "chicken");
  ChosenRecipe::Choose("aloo");
  EXPECT_EQ(ChosenRecipe::Filling(), "aloo");
  EXPECT_FALSE(ChosenRecipe::Known(""));
}
