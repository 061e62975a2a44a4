// What a finished recipe leaves behind, in the game's own scenes: the Celebration notes a
// star, an album page and an unlock once per plate, gives the unlock as a gift to open and
// lets a samosa be tasted; the Menu's cards show their stars; the album redraws its pages
// from the kept data and shows one full screen with a fanfare.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/TouchMap.h"
#include "cooking/AlbumPages.h"
#include "cooking/ChosenRecipe.h"
#include "cooking/CookedStars.h"
#include "cooking/FinishedPlate.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ui/Image.h"
#include "platform/services/Prefs.h"
#include "support/Program.h"
#include "support/RecordingAudio.h"
#include "support/TestWorld.h"

using Kind = testing_world::AudioEvent::Kind;

namespace {

// The game from its first scene, so the audio manager that sounds every effect is there.
struct Game {
  testing_world::RecordingAudio rec;  // outlives the engine
  testing_world::TestWorld w;
  Game() {
    FinishedPlate::Forget();
    w.engine.audio = &rec;
    w.UseGameScenes();
    EXPECT_TRUE(w.Load(w.engine.scenes.FirstScene()));
    w.Step(0.5);
  }
  ~Game() { FinishedPlate::Forget(), ChosenRecipe::Choose("aloo"); }
  // A plate finished on the decoration table with `filling` chosen, then the Celebration.
  void FinishPlate(const std::string& filling) {
    ChosenRecipe::Choose(filling);
    EXPECT_TRUE(w.Load("Decoration"));
    w.Frames(1);
    w.Get("DecorationStep")->GetComponent<FinishedPlate>()->Remember();
    EXPECT_TRUE(w.Load("Celebration"));
    w.Frames(1);
  }
  std::string Sprite(const std::string& path) { return w.Get(path)->GetComponent<eng::Image>()->sprite->name; }
  bool Shown(const std::string& path) { return w.Get(path)->ActiveInHierarchy(); }
  // How often `clip` started, as a one-shot or on a player of its own.
  int OneShots(const std::string& clip) {
    const auto& e = rec.Events();
    return static_cast<int>(std::count_if(e.begin(), e.end(), [&](const auto& a) {
      return (a.kind == Kind::OneShot || a.kind == Kind::Play) && a.clip == clip;
    }));
  }
  std::string Album() { return w.engine.prefs.GetString(AlbumPages::kKey); }
};

}  // namespace

TEST(ComingBackScenes, AFinishedPlateCountsAStarKeepsAPageAndGivesTheNextUnlockAsAGift) {
  Game g;
  g.FinishPlate("paneer");
  eng::Prefs& prefs = g.w.engine.prefs;
  EXPECT_EQ(prefs.GetInt("Cookedpaneer"), 1);
  EXPECT_EQ(g.Album(), "paneer - - - plate") << "nothing placed on the table: the plain plate";
  EXPECT_EQ(prefs.GetInt("REWARDDecoration3"), 1) << "the mango chutney comes first";
  EXPECT_TRUE(g.w.Logged("Unlocked by playing: REWARDDecoration3"));
  // The gift waits, wrapped, with the mango chutney inside; the hand taps at it.
  ASSERT_TRUE(g.Shown("Canvas/Gift"));
  EXPECT_FALSE(g.Shown("Canvas/Gift/Prize"));
  EXPECT_EQ(g.Sprite("Canvas/Gift/Prize"), "dip_mango");
  g.w.Step(0.5);
  ASSERT_TRUE(g.Shown("Canvas/Hand"));
  EXPECT_LT((g.w.Get("Canvas/Hand")->Position() - g.w.Get("Canvas/Gift")->Position()).Length(), 1.0f);
  g.w.Tap("Canvas/Gift");
  g.w.Step(0.2);
  EXPECT_TRUE(g.Shown("Canvas/Gift/Prize"));
  EXPECT_FALSE(g.Shown("Canvas/Hand")) << "nothing left to show";
  EXPECT_EQ(g.OneShots("reveal"), 1);
  g.w.Tap("Canvas/Gift");
  EXPECT_EQ(g.OneShots("reveal"), 1) << "a gift opens once";

  // The popup's restart opens the same celebration again: nothing is noted twice and the
  // opened gift does not come back.
  ASSERT_TRUE(g.w.Load("Celebration"));
  g.w.Frames(1);
  EXPECT_EQ(prefs.GetInt("Cookedpaneer"), 1);
  EXPECT_EQ(g.Album(), "paneer - - - plate");
  EXPECT_FALSE(g.Shown("Canvas/Gift"));

  // The next plate: another star, a second page, and the bell.
  g.FinishPlate("paneer");
  EXPECT_EQ(prefs.GetInt("Cookedpaneer"), 2);
  EXPECT_EQ(g.Album(), "paneer - - - plate\npaneer - - - plate");
  EXPECT_EQ(prefs.GetString("MusicKitchenRewards"), "1");
  EXPECT_EQ(g.Sprite("Canvas/Gift/Prize"), "emoji_bell");
}

TEST(ComingBackScenes, ACelebrationWithoutAFinishedPlateNotesNothingAndHasNoGift) {
  Game g;
  ASSERT_TRUE(g.w.Load("Celebration"));
  g.w.Frames(1);
  EXPECT_FALSE(g.Shown("Canvas/Gift"));
  EXPECT_FALSE(g.w.engine.prefs.HasKey(AlbumPages::kKey));
  EXPECT_FALSE(g.w.engine.prefs.HasKey("REWARDDecoration3"));
}

TEST(ComingBackScenes, TheSamosaIsTastedWithACrunchShowingTheChosenFillingThenAYum) {
  const char* fillings[] = {"aloo", "chicken", "paneer"};
  for (const char* filling : fillings) {
    SCOPED_TRACE(filling);
    Game g;
    g.FinishPlate(filling);
    const double start = g.w.engine.time;
    EXPECT_EQ(g.Sprite("Canvas/TasteSamosa"), "samosa_closed");
    EXPECT_FALSE(g.Shown("Canvas/YumFace"));
    g.w.RunUntil(start + 2.05);
    EXPECT_EQ(g.Sprite("Canvas/TasteSamosa"), std::string("samosa_bite_") + filling);
    EXPECT_EQ(g.OneShots("crunch"), 1);
    EXPECT_GT(g.w.Get("Canvas/TasteSamosa/Crumbs")->GetComponent<eng::ParticleEmitter>()->Particles().size(), 0u);
    EXPECT_FALSE(g.Shown("Canvas/YumFace"));
    EXPECT_EQ(g.OneShots("yum"), 0);
    g.w.RunUntil(start + 2.55);
    EXPECT_TRUE(g.Shown("Canvas/YumFace"));
    EXPECT_EQ(g.OneShots("yum"), 1);
  }
}

TEST(ComingBackScenes, TheMenuCardsShowHowOftenEachRecipeWasCookedUpToFiveStars) {
  // Through the preference interface the browser's local storage stands behind: counted,
  // written, read back by a new start.
  const auto dir = testing_program::Scratch("stars");
  const std::string file = (dir / "prefs.json").string();
  {
    eng::Prefs prefs;
    prefs.Open(file);
    for (int i = 0; i < 3; ++i) CookedStars::AddOne(prefs, "aloo");
    for (int i = 0; i < 9; ++i) CookedStars::AddOne(prefs, "paneer");
    prefs.SetString(CookedStars::Key("chicken"), "lots");  // not a count: none
    ASSERT_TRUE(prefs.Flush());
  }
  testing_world::TestWorld w;
  w.engine.prefs.Open(file);
  EXPECT_EQ(CookedStars::Count(w.engine.prefs, "paneer"), 9);
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("Menu"));
  w.Frames(1);
  auto stars = [&](const std::string& card) {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += w.Get("Canvas/" + card + "/Star" + std::to_string(i))->ActiveSelf();
    return n;
  };
  EXPECT_EQ(stars("AlooCard"), 3);
  EXPECT_EQ(stars("ChickenCard"), 0);
  EXPECT_EQ(stars("PaneerCard"), 5);
  std::filesystem::remove_all(dir);
}

TEST(ComingBackScenes, TheAlbumRedrawsEachPageFromItsDataAndShowsOneFullScreenWithAFanfare) {
  Game g;
  g.w.engine.prefs.SetString(AlbumPages::kKey,
                             "aloo dip_mango emoji_carrot emoji_juice plate_gold\n"
                             "chicken - emoji_lemon - plate_leaf\n"
                             "paneer dip_raita emoji_herb emoji_cup plate_pink and more\n"  // damaged
                             "paneer dip_raita emoji_herb emoji_cup plate_pink");
  g.w.RunUntil(1.2);
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "Home");
  g.w.Tap("AlbumBtn");
  g.w.Step(0.1);
  EXPECT_EQ(g.w.engine.scenes.ActiveName(), "Home") << "not loaded before the usual 0.3 s";
  g.w.Step(0.4);
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "Album");
  g.w.Frames(1);
  EXPECT_TRUE(g.w.Logged("Plate album: page 3 skipped (6 layers for 4)"));
  // Newest first; the pages past the plates kept hide, and so does the empty page.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(g.Shown("Canvas/Pages/Page" + std::to_string(i)), i < 3) << i;
  EXPECT_FALSE(g.Shown("Canvas/EmptyPage"));
  EXPECT_EQ(g.Sprite("Canvas/Pages/Page0/Taste"), "samosa_bite_paneer");
  EXPECT_EQ(g.Sprite("Canvas/Pages/Page2/Spread/Plate"), "plate_gold");
  EXPECT_EQ(g.Sprite("Canvas/Pages/Page2/Spread/Plate/Dip"), "dip_mango");
  EXPECT_FALSE(g.Shown("Canvas/Pages/Page1/Spread/Plate/Dip"));
  EXPECT_TRUE(g.Shown("Canvas/Pages/Page1/Spread/Plate/Garnish"));
  EXPECT_FALSE(g.Shown("Canvas/Pages/Page1/Spread/Drink"));

  // A tap shows the page full screen, drawn from the same data, with the fanfare.
  g.w.Step(0.5);  // the sounds are up
  EXPECT_FALSE(g.Shown("Canvas/FullView"));
  g.w.Tap("Canvas/Pages/Page2");
  g.w.Step(0.3);
  ASSERT_TRUE(g.Shown("Canvas/FullView"));
  EXPECT_EQ(g.Sprite("Canvas/FullView/FullPage/Spread/Plate"), "plate_gold");
  EXPECT_EQ(g.Sprite("Canvas/FullView/FullPage/Spread/Drink"), "emoji_juice");
  EXPECT_EQ(g.Sprite("Canvas/FullView/FullPage/Taste"), "samosa_bite_aloo");
  EXPECT_EQ(g.OneShots("level_finish"), 1);
  EXPECT_GT(g.w.Get("Canvas/FullView/ConfettiLeft0")->GetComponent<eng::ParticleEmitter>()->Particles().size(), 10u);
  g.w.Tap("Canvas/FullView/CloseBtn");
  g.w.Step(0.1);
  EXPECT_FALSE(g.Shown("Canvas/FullView"));
}

TEST(ComingBackScenes, AFullAlbumAnswersATapOnMostOfTheScreen) {
  Game g;
  std::string lines;
  for (int i = 0; i < 12; ++i) lines += "aloo dip_mint emoji_cucumber emoji_milk plate_blue\n";
  g.w.engine.prefs.SetString(AlbumPages::kKey, lines);
  ASSERT_TRUE(g.w.Load("Album"));
  g.w.RunUntil(g.w.engine.time + 1.0);
  const float share = app::TouchMap::Share(g.w.engine);
  EXPECT_GE(share, 0.6f);
  EXPECT_LT(share, 0.98f) << "the measure must see the dead spots too";
  std::printf("album, full: %.1f %% of the screen answers a tap\n", 100 * share);
}

TEST(ComingBackScenes, AnEmptyAlbumShowsAnEmptyPageAndNothingToOpen) {
  Game g;
  ASSERT_TRUE(g.w.Load("Album"));
  g.w.Frames(1);
  EXPECT_TRUE(g.Shown("Canvas/EmptyPage"));
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(g.Shown("Canvas/Pages/Page" + std::to_string(i)));
  g.w.Tap("Canvas/EmptyPage");
  g.w.Step(0.2);
  EXPECT_FALSE(g.Shown("Canvas/FullView"));
}
