#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "support/RecordingAudio.h"
#include "support/TestWorld.h"

using Kind = testing_world::AudioEvent::Kind;

namespace {

constexpr char kMainMusic[] = "AudioManager/BGM";

struct Game {
  testing_world::RecordingAudio rec;  // outlives the engine
  testing_world::TestWorld w;
  Game() {
    w.engine.audio = &rec;
    w.UseGameScenes();
    EXPECT_TRUE(w.Load(w.engine.scenes.FirstScene()));
  }
  eng::AudioSource* MainMusic() { return w.Get(kMainMusic)->GetComponent<eng::AudioSource>(); }
};

}  // namespace

TEST(GameScenesAudio, MusicStartsInTheFirstSceneAndNeverRestarts) {
  Game g;
  EXPECT_TRUE(g.MainMusic()->isPlaying());
  g.w.RunUntil(1.5);
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "Home");
  g.w.Get("SettingsManager")->GetComponent<SettingsManager>()->GotoHome(0);
  g.w.Step(1.0);
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "Home");
  EXPECT_EQ(g.rec.Count(kMainMusic, Kind::Play), 1);
  EXPECT_EQ(g.rec.Count(kMainMusic, Kind::Stop), 0);
  EXPECT_TRUE(g.MainMusic()->isPlaying());
  EXPECT_EQ(g.w.engine.scenes.FindGameObjectsWithTag("Audio").size(), 1u);
}

TEST(GameScenesAudio, MusicKitchenQuietsTheMainMusicAndGivesItBackOnTheWayHome) {
  Game g;
  g.w.RunUntil(1.5);
  g.w.Tap("MusicKitchenLink");
  g.w.Step(0.5);
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "MusicKitchen");
  EXPECT_FALSE(g.MainMusic()->isPlaying());
  EXPECT_TRUE(g.w.Get("Sound/Music")->GetComponent<eng::AudioSource>()->isPlaying());
  const float pausedAt = g.MainMusic()->time();

  g.w.Tap("Canvas/Pot");
  EXPECT_EQ(g.rec.Count("Sound/OneShot", Kind::OneShot), 1);
  g.w.Step(1.0);
  g.w.Tap("Canvas/HomeBtn");
  g.w.Step(0.5);
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "Home");
  EXPECT_TRUE(g.MainMusic()->isPlaying());
  // Resumed where it was, not started over (the home button loads 0.3 s after the tap).
  EXPECT_GT(g.MainMusic()->time(), pausedAt);
  EXPECT_LT(g.MainMusic()->time(), pausedAt + 0.5f);
  EXPECT_EQ(g.rec.Count(kMainMusic, Kind::Play), 1);
}

TEST(GameScenesAudio, FryingPlopsForEverySamosaThatGoesInAndCheersWhenAllAre) {
  Game g;
  g.w.RunUntil(1.2);
  g.w.engine.scenes.LoadScene("Frying");
  g.w.Step(0.5);  // the scene's settings manager has found the audio manager
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "Frying");
  eng::GameObject* kadai = g.w.Get("Kadai");
  g.w.DragTo(g.w.Get("Canvas/Tray/1"), kadai->Position() + eng::Vec3{3.2f, 0, 0});  // a miss
  g.w.Step(0.2);
  EXPECT_EQ(g.rec.Count("AudioManager/Drop", Kind::Play), 0);
  for (const char* item : {"Canvas/Tray/0", "Canvas/Tray/1", "Canvas/Tray/2", "Canvas/Tray/3"}) {
    g.w.DragOnto(g.w.Get(item), kadai);
    g.w.Step(0.2);
  }
  EXPECT_EQ(g.rec.Count("AudioManager/Drop", Kind::Play), 4);
  EXPECT_EQ(g.rec.Count("AudioManager/LevelFinish", Kind::Play), 1);
  EXPECT_TRUE(g.w.Get("Canvas/NextBtn")->ActiveSelf());
}
