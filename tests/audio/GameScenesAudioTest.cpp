#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/services/Prefs.h"
#include "support/RecordingAudio.h"
#include "support/TestWorld.h"

using Kind = testing_world::AudioEvent::Kind;

namespace {

constexpr char kMainMusic[] = "AudioManager/BGM";

// Records like RecordingAudio and also hears how loud each player gets: its level (volume,
// 0 while muted; times a one-shot's own scale) whenever it starts or changes while sounding.
class LevelProbe : public testing_world::RecordingAudio {
 public:
  void Play(eng::AudioSource& s) override { Hear(s, 1), RecordingAudio::Play(s); }
  void PlayOneShot(eng::AudioSource& s, const eng::AudioClip& c, float scale) override {
    Hear(s, scale), RecordingAudio::PlayOneShot(s, c, scale);
  }
  void VolumeChanged(eng::AudioSource& s) override { HearIfPlaying(s), RecordingAudio::VolumeChanged(s); }
  void MuteChanged(eng::AudioSource& s) override { HearIfPlaying(s), RecordingAudio::MuteChanged(s); }
  /// The loudest level a player (by object path) sounded at; -1 if it never sounded.
  float Loudest(const std::string& player) const {
    auto it = loudest_.find(player);
    return it == loudest_.end() ? -1.0f : it->second;
  }

 private:
  void HearIfPlaying(eng::AudioSource& s) {
    if (s.isPlaying()) Hear(s, 1);
  }
  void Hear(eng::AudioSource& s, float scale) {
    auto [it, fresh] = loudest_.try_emplace(s.gameObject->Path(), 0.0f);
    it->second = std::max(it->second, s.mute() ? 0.0f : s.volume() * scale);
  }
  std::map<std::string, float> loudest_;
};

struct Game {
  LevelProbe rec;  // outlives the engine
  testing_world::TestWorld w;
  /// `store` fills the preference store before the first scene loads.
  explicit Game(const std::function<void(eng::Prefs&)>& store = {}) {
    w.engine.audio = &rec;
    if (store) store(w.engine.prefs);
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
  g.w.Get("SettingsPopup")->GetComponent<SettingsManager>()->GotoHome(0);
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
  EXPECT_EQ(g.rec.Count("AudioManager/LevelFinish", Kind::Play), 0);  // they fry first
  g.w.Step(2.2);
  EXPECT_EQ(g.rec.Count("AudioManager/LevelFinish", Kind::Play), 1);
  EXPECT_TRUE(g.w.Get("Canvas/NextBtn")->ActiveSelf());
}

TEST(GameScenesAudio, ShapingPlopsTheDoughCutsThreeStrokesClicksEachTapAndCheersAtTheEnd) {
  Game g;
  g.w.RunUntil(1.2);
  g.w.engine.scenes.LoadScene("Shaping");
  g.w.Step(0.5);
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "Shaping");
  g.w.DragOnto(g.w.Get("Canvas/Table/0"), g.w.Get("Board"));
  EXPECT_EQ(g.rec.Count("AudioManager/Drop", Kind::Play), 1);
  // Roll the pin to and fro over the middle of the sheet.
  eng::GameObject* sheet = g.w.Get("Sheet");
  g.w.engine.input.MovePointer([&] {
    const eng::Vec3 s = eng::Camera::WorldToScreen(g.w.Get("Canvas/Table/1")->Position());
    return eng::Vec2{s.x, s.y};
  }());
  g.w.engine.input.PressPointer();
  g.w.Frames(1);
  for (int i = 0; i < 120; ++i) {
    const eng::Vec3 s = eng::Camera::WorldToScreen(sheet->Position() + eng::Vec3{i % 2 ? 0.4f : -0.4f, 0, 0});
    g.w.engine.input.MovePointer({s.x, s.y});
    g.w.Frames(1);
  }
  g.w.engine.input.ReleasePointer();
  g.w.Frames(1);
  g.w.DragOnto(g.w.Get("Canvas/Table/2"), sheet);
  std::vector<std::string> oneShots;
  for (const auto& e : g.rec.Of("AudioManager/Special1"))
    if (e.kind == Kind::OneShot) oneShots.push_back(e.clip);
  EXPECT_EQ(oneShots, std::vector<std::string>{"knife_cut"});
  g.w.Step(1.6);
  for (const char* piece : {"Part1", "Part2"}) {
    g.w.Tap(piece);
    g.w.Tap(piece);
    g.w.DragOnto(g.w.Get(std::string("Canvas/Table/") + (piece[4] == '1' ? "3" : "4")), g.w.Get(piece));
    g.w.Tap(piece);
    g.w.Step(0.5);
  }
  EXPECT_EQ(g.rec.Count("AudioManager/BtnClick", Kind::Play), 6);
  EXPECT_EQ(g.rec.Count("AudioManager/Drop", Kind::Play), 3);
  EXPECT_EQ(g.rec.Count("AudioManager/Reveal", Kind::Play), 1);  // the second piece comes
  EXPECT_EQ(g.rec.Count("AudioManager/LevelFinish", Kind::Play), 1);
  EXPECT_TRUE(g.w.Get("Canvas/NextBtn")->ActiveSelf());
}

TEST(GameScenesAudio, TheAlooFillingSoundsEachIngredientTheWayItGoesIn) {
  Game g;
  g.w.RunUntil(1.2);
  g.w.engine.scenes.LoadScene("AlooFilling");
  g.w.Step(1.2);  // the first item is offered 1 s after the first frame
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "AlooFilling");
  eng::GameObject* bowl = g.w.Get("Canvas/Bowl");
  auto loops = [&] {
    std::vector<std::string> clips;
    for (const auto& e : g.rec.Of("AudioManager/LoopSnd"))
      if (e.kind == Kind::Play) clips.push_back(e.clip);
    return clips;
  };
  // The potato pours for 1.5 s to the ingredient loop, which stops when it is done.
  g.w.DragOnto(g.w.Get("Canvas/Table/0"), bowl);
  g.w.Step(0.2);
  EXPECT_EQ(loops(), std::vector<std::string>{"ingredient_loop"});
  EXPECT_TRUE(g.w.Get("AudioManager/LoopSnd")->GetComponent<eng::AudioSource>()->isPlaying());
  g.w.Step(1.5);
  EXPECT_FALSE(g.w.Get("AudioManager/LoopSnd")->GetComponent<eng::AudioSource>()->isPlaying());
  // The peas go in at once: a plop and no loop.
  const int plops = g.rec.Count("AudioManager/Drop", Kind::Play) + g.rec.Count("AudioManager/Drop", Kind::OneShot);
  g.w.DragOnto(g.w.Get("Canvas/Table/1"), bowl);
  g.w.Step(0.2);
  EXPECT_EQ(g.rec.Count("AudioManager/Drop", Kind::Play) + g.rec.Count("AudioManager/Drop", Kind::OneShot), plops + 1);
  EXPECT_EQ(loops().size(), 1u);
  // Onion, chilli, masala, then the spoon stirs to the mixing loop.
  for (const char* item : {"Canvas/Table/2", "Canvas/Table/3", "Canvas/Table/4"}) {
    g.w.DragOnto(g.w.Get(item), bowl);
    g.w.Step(2.2);
  }
  g.w.DragOnto(g.w.Get("Canvas/Table/5"), bowl);
  g.w.Step(0.2);
  ASSERT_EQ(loops().size(), 5u);
  EXPECT_EQ(loops().back(), "mixing_loop");
  // The stir takes 2.5 s; then the filling fries under the loader bar, sizzling.
  eng::AudioSource* loop = g.w.Get("AudioManager/LoopSnd")->GetComponent<eng::AudioSource>();
  g.w.Step(3.5);
  EXPECT_EQ(loops().back(), "ingredient_loop");
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_TRUE(g.w.Get("Canvas/Steam/StirSpoon")->ActiveInHierarchy()) << "the pan stirs while it fries";
  g.w.Step(4.5);
  EXPECT_EQ(g.rec.Count("AudioManager/LevelFinish", Kind::Play), 1);
  EXPECT_TRUE(g.w.Get("Canvas/NextBtn")->ActiveSelf());
  EXPECT_FALSE(loop->isPlaying()) << "the sizzle ends with the frying";
}

// The popup's on/off switches as stored ("BGMVolume", "SoundVolume"; < 0: nothing stored).
struct Switches {
  const char* name;
  float music, sound;
  bool MusicOn() const { return music != 0.0f; }
  bool SoundOn() const { return sound != 0.0f; }
  void Store(eng::Prefs& p) const {
    // Switches are only ever stored after a first run, which wrote "SetVolume".
    if (music >= 0 || sound >= 0) p.SetInt("SetVolume", 1);
    if (music >= 0) p.SetFloat("BGMVolume", music);
    if (sound >= 0) p.SetFloat("SoundVolume", sound);
  }
};
void PrintTo(const Switches& c, std::ostream* os) { *os << c.name; }

class StoredSwitches : public ::testing::TestWithParam<Switches> {};

TEST_P(StoredSwitches, TheFirstSceneStartsTheMusicAtTheStoredVolume) {
  const Switches& c = GetParam();
  Game g([&](eng::Prefs& p) { c.Store(p); });
  EXPECT_TRUE(g.MainMusic()->isPlaying());
  EXPECT_FLOAT_EQ(g.MainMusic()->volume(), c.MusicOn() ? 1.0f : 0.0f);
  g.w.RunUntil(2.0);  // into Home, whose settings manager applies the same volumes
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "Home");
  EXPECT_FLOAT_EQ(g.rec.Loudest(kMainMusic), c.MusicOn() ? 1.0f : 0.0f);
}

TEST_P(StoredSwitches, MusicKitchenHonoursThePopupSwitches) {
  const Switches& c = GetParam();
  Game g([&](eng::Prefs& p) { c.Store(p); });
  g.w.RunUntil(1.5);
  g.w.Tap("MusicKitchenLink");
  g.w.Step(0.5);
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "MusicKitchen");
  EXPECT_TRUE(g.w.Get("Sound/Music")->GetComponent<eng::AudioSource>()->isPlaying());
  for (const char* toy : {"Canvas/Pot", "Canvas/Pan", "Canvas/Spoon", "Canvas/DrumSwitch/Start"}) {
    g.w.Tap(toy);
    g.w.Step(0.1);
  }
  g.w.Tap("Canvas/HomeBtn");
  EXPECT_FLOAT_EQ(g.rec.Loudest("Sound/Music"), c.MusicOn() ? 1.0f : 0.0f);
  for (const char* effect : {"Sound/OneShot", "Sound/Loop", "Sound/Click"})
    EXPECT_FLOAT_EQ(g.rec.Loudest(effect), c.SoundOn() ? 1.0f : 0.0f) << effect;
  EXPECT_EQ(g.rec.Count("Sound/OneShot", Kind::OneShot), 3);  // played, only silently when off
  g.w.Step(0.5);
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "Home");
  EXPECT_FLOAT_EQ(g.rec.Loudest(kMainMusic), c.MusicOn() ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(GameScenesAudio, StoredSwitches,
                         ::testing::Values(Switches{"NothingStored", -1, -1}, Switches{"BothOn", 1, 1},
                                           Switches{"BothOff", 0, 0}, Switches{"MusicOffSoundOn", 0, 1},
                                           Switches{"MusicOnSoundOff", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
int Clicks(const LevelProbe& rec) {
  return rec.Count("AudioManager/BtnClick", Kind::Play) + rec.Count("AudioManager/BtnClick", Kind::OneShot);
}
}  // namespace

class ButtonClicks : public ::testing::TestWithParam<Switches> {};

// Every button a child or a parent presses on the way clicks through the audio manager's
// click player, so the popup's sound switch decides how loud: off stays silent.
TEST_P(ButtonClicks, EveryButtonOnTheWayClicksAsLoudAsTheSoundSwitch) {
  const Switches& c = GetParam();
  Game g([&](eng::Prefs& p) { c.Store(p); });
  g.w.RunUntil(1.5);
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "Home");
  const auto press = [&](const std::string& path, double settle) {
    const int before = Clicks(g.rec);
    g.w.Tap(path);
    EXPECT_EQ(Clicks(g.rec), before + 1) << path;
    g.w.Step(settle);
  };
  g.w.Key(27);  // the back key brings in the exit panel
  g.w.Step(1.0);
  press("ExitPanel/Panel/StayBtn", 1.0);
  press("MoreGamesBtn", 0.5);
  press("ParentsGate/Card/CloseBtn", 0.5);
  press("Canvas/PlayBtn", 0.5);
  ASSERT_EQ(g.w.engine.scenes.ActiveName(), "Menu");
  g.w.Tap("SettingsPopup/SettingsBtn");
  g.w.Step(1.0);
  press("SettingsPopup/SettingsBtns/VibrateToggle", 0.2);
  press("SettingsPopup/SettingsBtns/TutorialToggle", 0.2);
  g.w.Tap("SettingsPopup/SettingsBtns/CloseBtn");
  g.w.Step(1.0);
  press("Canvas/ChickenCard", 0.5);
  EXPECT_EQ(g.w.engine.scenes.ActiveName(), "ChickenFilling");
  EXPECT_FLOAT_EQ(g.rec.Loudest("AudioManager/BtnClick"), c.SoundOn() ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(GameScenesAudio, ButtonClicks,
                         ::testing::Values(Switches{"NothingStored", -1, -1}, Switches{"SoundOn", 0, 1},
                                           Switches{"SoundOff", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
