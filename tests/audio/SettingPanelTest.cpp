/*
 * Checks that the music room's sliders, the stored volumes and the four players agree, and that
 * gaps in the clip table stay silent. A slider's change event calls SettingPanel, which stores the
 * value and sets the volume of the players that belong to it: MUSICVOL goes with the music, SFXVOL
 * with the three effect players. RoomWorld opens the preference store before it loads the scene,
 * and one frame later the stored or default volumes are in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "audio/AudioControl.h"
#include "audio/AudioFixture.h"
#include "audio/SettingPanel.h"
#include "platform/scene/ui/Slider.h"
#include "platform/services/Prefs.h"

using audio_fixture::AudioWorld;
using Kind = testing_world::AudioEvent::Kind;

namespace {

// Players authored at 0.3 and sliders at 0.6, so that loading the stored (or default)
// volumes shows.
constexpr char kMusicRoom[] = R"({"objects": [
  {"name": "Sound", "components": [{"type": "AudioControl", "BGM": "@bgm", "PlaySound": "@one",
    "PlayLoop": "@loop", "BtnClick": "@click", "SingleClips": ["pop", null], "LoopClips": ["mixing_loop"]}],
   "children": [
    {"name": "Music", "id": "bgm", "components": [{"type": "AudioSource", "clip": "music_a", "volume": 0.3}]},
    {"name": "OneShot", "id": "one", "components": [{"type": "AudioSource", "volume": 0.3}]},
    {"name": "Loop", "id": "loop", "components": [{"type": "AudioSource", "volume": 0.3, "loop": true}]},
    {"name": "Click", "id": "click", "components": [{"type": "AudioSource", "clip": "click", "volume": 0.3}]}]},
  {"name": "Panel", "id": "panel", "components": [{"type": "SettingPanel", "MusicSlider": "@music", "SfxSlider": "@sfx"}],
   "children": [
    {"name": "MusicSlider", "id": "music", "components": [{"type": "Slider", "value": 0.6,
      "onValueChanged": [{"target": "@panel", "component": "SettingPanel", "method": "AdjustMusicVolume", "arg": "@music"}]}]},
    {"name": "SfxSlider", "id": "sfx", "components": [{"type": "Slider", "value": 0.6,
      "onValueChanged": [{"target": "@panel", "component": "SettingPanel", "method": "AdjustSfxVolume", "arg": "@sfx"}]}]}]}
]})";

// The players that follow the effects slider; "Sound/Music" follows the other one.
constexpr const char* kEffects[] = {"Sound/OneShot", "Sound/Loop", "Sound/Click"};

struct RoomWorld : AudioWorld {
  explicit RoomWorld(const std::string& prefsFile = "") {
    // Has to come before the load, so that the room finds the stored volumes when it starts.
    w.engine.prefs.Open(prefsFile);
    w.AddScene("MusicRoom", kMusicRoom);
    EXPECT_TRUE(w.Load("MusicRoom"));
    w.Frames(1);
  }
  // Takes the name of a child of "Panel", "MusicSlider" or "SfxSlider".
  eng::Slider* Slider(const char* name) { return w.Get(std::string("Panel/") + name)->GetComponent<eng::Slider>(); }
};

// A preference file in a fresh temporary folder, removed with the test.
struct TempPrefs {
  TempPrefs() {
    // The process id and the test name keep test runs at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("samosa-audio-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same name may have left, so that the test starts with no
    // stored volumes.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~TempPrefs() { std::filesystem::remove_all(dir); }
  std::string File() const { return (dir / "prefs.json").string(); }
  std::filesystem::path dir;
};

}  // namespace

TEST(SettingPanel, WithNothingStoredEverythingStartsAtFullVolume) {
  RoomWorld r;
  EXPECT_FLOAT_EQ(r.Slider("MusicSlider")->value(), 1.0f);
  EXPECT_FLOAT_EQ(r.Slider("SfxSlider")->value(), 1.0f);
  for (const char* p : {"Sound/Music", "Sound/OneShot", "Sound/Loop", "Sound/Click"})
    EXPECT_FLOAT_EQ(r.Player(p)->volume(), 1.0f) << p;
  EXPECT_FALSE(r.w.engine.prefs.HasKey("MUSICVOL"));  // showing the values wrote nothing
  EXPECT_FALSE(r.w.engine.prefs.HasKey("SFXVOL"));
}

TEST(SettingPanel, EffectsSliderStoresItsValueAndSetsTheThreeEffectPlayersOnly) {
  RoomWorld r;
  // Drops the events of loading, so that the Volume count below covers the slider's change alone.
  r.rec.Clear();
  r.Slider("SfxSlider")->SetValue(0.25f);  // as a drag would: through the slider's event
  EXPECT_FLOAT_EQ(r.w.engine.prefs.GetFloat("SFXVOL", -1), 0.25f);
  for (const char* p : kEffects) EXPECT_FLOAT_EQ(r.Player(p)->volume(), 0.25f) << p;
  EXPECT_FLOAT_EQ(r.Player("Sound/Music")->volume(), 1.0f);
  EXPECT_EQ(r.rec.Count("Sound/Music", Kind::Volume), 0);
  EXPECT_FALSE(r.w.engine.prefs.HasKey("MUSICVOL"));
}

TEST(SettingPanel, SlidersComeBackAfterARestart) {
  // Declared before both worlds and so destroyed after them: the folder outlives every use of the
  // file.
  TempPrefs prefs;
  {
    // Lives in its own block, so this world is gone before the next one opens the same file, as in
    // a real restart.
    RoomWorld r(prefs.File());
    r.Slider("SfxSlider")->SetValue(0.25f);
    r.Slider("MusicSlider")->SetValue(0.7f);
    r.w.Frames(1);  // the store is written at the end of the frame
  }
  // The scene authors both sliders at 0.6 and the default is 1, so 0.25 and 0.7 can only have come
  // from the file.
  RoomWorld again(prefs.File());
  EXPECT_FLOAT_EQ(again.Slider("SfxSlider")->value(), 0.25f);
  EXPECT_FLOAT_EQ(again.Slider("MusicSlider")->value(), 0.7f);
  for (const char* p : kEffects) EXPECT_FLOAT_EQ(again.Player(p)->volume(), 0.25f) << p;
  EXPECT_FLOAT_EQ(again.Player("Sound/Music")->volume(), 0.7f);
}

// The table is "pop" and null: index 1 is an empty entry and index 5 lies past the end. Neither
// may reach the player.
TEST(AudioControl, PlayWithAnEmptyEntryPlaysNothing) {
  RoomWorld r;
  r.rec.Clear();
  AudioControl::instance->Play(1);
  AudioControl::instance->Play(5);  // outside the table
  EXPECT_EQ(r.rec.Count(Kind::OneShot), 0);
  EXPECT_FALSE(r.Player("Sound/OneShot")->isPlaying());
  // The counter-check: a filled entry does play, so the silence above is not that of a player that
  // never works.
  AudioControl::instance->Play(0);
  EXPECT_EQ(r.rec.Count("Sound/OneShot", Kind::OneShot), 1);
}
