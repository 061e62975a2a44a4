/*
 * Checks the settings popup from the tap to its effects: buttons and toggles call SettingsManager
 * through their events, and the tests read the stored preferences, the players, the sprites and
 * the active scene. A SettingsWorld only registers its scenes; a test fills the preferences first
 * and then calls Start, which loads "Kitchen" and runs one frame. Tests that need sound run on to
 * 0.3 s, since the settings manager ignores sound requests until it has found the audio manager.
 * The last two tests use a plain AudioWorld with incomplete popups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "audio/AudioFixture.h"
#include "audio/SettingsManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/Image.h"
#include "platform/services/Prefs.h"

using audio_fixture::AudioWorld;
using audio_fixture::kMusicPlayer;
using Kind = testing_world::AudioEvent::Kind;

namespace {

// A piece of an object list, without the outer brackets, to be joined to the manager object. The
// controls stand apart so that each tap meets one of them, and the mask is no raycast target, so
// it does not catch taps on the gear while it is shown. Both animator states last 0.8 s, as long
// as the gear stays locked.
constexpr char kPopup[] = R"(
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Canvas", "children": [
    {"name": "Gear", "id": "gear", "position": [8, 4.4, 0], "components": [{"type": "Image", "sprite": "gear"},
      {"type": "Button", "onClick": [{"target": "@sm", "component": "SettingsManager", "method": "SettingsControl"}]}]},
    {"name": "Mask", "id": "mask", "active": false, "components": [{"type": "Image", "sprite": "mask", "raycastTarget": false}]},
    {"name": "Btns", "id": "btns", "components": [{"type": "Animator", "states": [
        {"name": "SettingsAnimIn", "duration": 0.8, "scale": [[0, 0], [0.8, 1]]},
        {"name": "SettingsAnimOut", "duration": 0.8, "scale": [[0, 1], [0.8, 0]]}]}],
     "children": [
      {"name": "Music", "id": "music", "position": [-2, 0, 0], "components": [{"type": "Image", "sprite": "music_on"},
        {"type": "Button", "onClick": [{"target": "@sm", "component": "SettingsManager", "method": "BGMVolumeControl"}]}]},
      {"name": "Sound", "id": "sound", "position": [2, 0, 0], "components": [{"type": "Image", "sprite": "sound_on"},
        {"type": "Button", "onClick": [{"target": "@sm", "component": "SettingsManager", "method": "SoundVolumeControl"}]}]},
      {"name": "Vibrate", "id": "vibrate", "position": [-2, -2, 0], "components": [{"type": "Image", "sprite": "tick"},
        {"type": "Toggle", "onValueChanged": [{"target": "@sm", "component": "SettingsManager", "method": "vibrateToggleControl"}]}]},
      {"name": "Tutorial", "id": "tutorial", "position": [2, -2, 0], "components": [{"type": "Image", "sprite": "tick"},
        {"type": "Toggle", "onValueChanged": [{"target": "@sm", "component": "SettingsManager", "method": "TutorialToggleControl"}]}]}
    ]}
  ]},
  {"name": "Settings", "id": "sm", "components": [{"type": "SettingsManager", "settingsBtn": "@gear", "btnsMask": "@mask",
    "btns": "@btns", "bgmBtn": "@music", "soundBtn": "@sound", "VibrateToggle": "@vibrate", "TutorialToggle": "@tutorial",
    "btnSprs": ["music_on", "music_off", "sound_on", "sound_off"]}]})";

// A kitchen scene with the audio manager (as if kept from the first scene) and the popup.
struct SettingsWorld : AudioWorld {
  // Registers sprites and scenes but loads nothing, which leaves room to store preferences before
  // Start. "Home" and "Menu" have neither a settings manager nor an audio manager of their own.
  SettingsWorld() {
    for (const char* s : {"gear", "mask", "music_on", "music_off", "sound_on", "sound_off", "tick"})
      w.engine.assets.AddSprite({s, 0, 0, 0, 100, 100});
    w.AddScene("Kitchen", "{\"objects\": [" + audio_fixture::ManagerObject() + "," + kPopup + "]}");
    w.AddScene("Home", R"({"objects": [{"name": "HomeRoot"}]})");
    w.AddScene("Menu", R"({"objects": [{"name": "MenuRoot"}]})");
  }
  // A failed ASSERT returns from this function only, not from the test that called it; `sm` then
  // stays null.
  void Start() {
    ASSERT_TRUE(w.Load("Kitchen"));
    w.Frames(1);
    sm = SettingsManager::Instance;
  }
  const std::string& Sprite(const char* path) { return w.Get(path)->GetComponent<eng::Image>()->sprite->name; }
  // Gives -1 for a missing key, which cannot be mistaken for a stored volume of 0 to 1.
  float Stored(const char* key) { return w.engine.prefs.GetFloat(key, -1.0f); }
  SettingsManager* sm = nullptr;
};

// Brings the angle into -180 to 180 degrees: 240 becomes -120, and 359.999 becomes -0.001, so a
// gear back at rest compares as nearly zero from either side.
float TurnZ(eng::GameObject* o) { return std::remainder(o->LocalRotation().EulerAngles().z, 360.0f); }

}  // namespace

TEST(SettingsManager, IgnoresRequestsUntilItFindsTheAudioManager) {
  SettingsWorld s;
  s.Start();
  // Each request is paired with the player it should reach. No two share a player, so the counts
  // below cannot mix.
  const std::vector<std::pair<std::function<void(SettingsManager&)>, const char*>> requests = {
      {[](SettingsManager& m) { m.DropSnd(); }, "AudioManager/drop"},
      {[](SettingsManager& m) { m.BtnClickSnd(); }, "AudioManager/btnClick"},
      {[](SettingsManager& m) { m.RevealSnd(); }, "AudioManager/reveal"},
      {[](SettingsManager& m) { m.LevelFinishSnd(); }, "AudioManager/levelFinish"},
      {[](SettingsManager& m) { m.PlayAtOnce(2); }, "AudioManager/special1"},
      {[](SettingsManager& m) { m.PlayAtOnce1(2); }, "AudioManager/special2"},
      {[](SettingsManager& m) { m.PlayLoopSnd(1); }, "AudioManager/loop"},
      {[](SettingsManager& m) { m.PlayParticleSnd(0); }, "AudioManager/particle1"},
  };
  s.w.RunUntil(0.28);
  // Guards the test itself: had the clock already reached 0.3 s, the silence below would prove
  // nothing.
  ASSERT_LT(s.w.engine.time, 0.3);
  // Drops the events of loading, such as the music's start, so that an empty log means the
  // requests did nothing.
  s.rec.Clear();
  for (auto& [request, player] : requests) request(*s.sm);
  // The two switches are held back as well: no player changes and no key is written.
  s.sm->BGMVolumeControl();
  s.sm->SoundVolumeControl();
  EXPECT_TRUE(s.rec.Events().empty());
  EXPECT_FALSE(s.w.engine.prefs.HasKey("BGMVolume"));
  EXPECT_FALSE(s.w.engine.prefs.HasKey("SoundVolume"));

  s.w.RunUntil(0.3);
  for (auto& [request, player] : requests) {
    request(*s.sm);
    // Exactly one: the early requests were dropped and not saved up for this moment. Whether the
    // player gets a Play or a OneShot does not matter here.
    EXPECT_EQ(s.rec.Count(player, Kind::Play) + s.rec.Count(player, Kind::OneShot), 1) << player;
  }
}

// The music button from each stored state: what it shows first, then two presses.
struct MusicCase {
  const char* name;
  float stored;  // < 0: nothing stored (a fresh install before the first-run values)
  // Which sprite the button shows before any press.
  bool shownOn;
  float volume;      // music volume once the manager is found
  float firstPress;  // stored by the first press; the second stores the other one
};
// Test names and failure messages show the case by its name.
void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }

class MusicButton : public ::testing::TestWithParam<MusicCase> {};

// With 0.5 stored the button shows on and the music plays at 0.5; the first press stores 0 and the
// second 1, so the half volume does not come back. With nothing stored the button shows off
// although the volume is 1, and the first press stores 1.
TEST_P(MusicButton, StoresAndShowsEachPress) {
  const MusicCase& c = GetParam();
  SettingsWorld s;
  // Before Start, because the first sprite depends on it; a negative value leaves the key missing.
  if (c.stored >= 0) s.w.engine.prefs.SetFloat("BGMVolume", c.stored);
  s.Start();
  s.w.RunUntil(0.3);
  eng::AudioSource* bgm = s.Player(kMusicPlayer);
  EXPECT_EQ(s.Sprite("Canvas/Btns/Music"), c.shownOn ? "music_on" : "music_off");
  // The flag runs against the picture: it is true while the button shows the music as off.
  EXPECT_EQ(s.sm->BGmOn, !c.shownOn);
  EXPECT_FLOAT_EQ(bgm->volume(), c.volume);

  for (float expected : {c.firstPress, 1.0f - c.firstPress}) {
    s.w.Tap("Canvas/Btns/Music");
    EXPECT_FLOAT_EQ(s.Stored("BGMVolume"), expected);
    EXPECT_FLOAT_EQ(bgm->volume(), expected);
    EXPECT_EQ(s.Sprite("Canvas/Btns/Music"), expected == 1.0f ? "music_on" : "music_off");
    EXPECT_FLOAT_EQ(s.Player("AudioManager/drop")->volume(), 1.0f);  // effects untouched
    // Still -1, so the music button never wrote the sound key.
    EXPECT_FLOAT_EQ(s.Stored("SoundVolume"), -1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Stored, MusicButton,
                         ::testing::Values(MusicCase{"Nothing", -1, false, 1.0f, 1.0f},
                                           MusicCase{"Half", 0.5f, true, 0.5f, 0.0f},
                                           MusicCase{"On", 1.0f, true, 1.0f, 0.0f},
                                           MusicCase{"Off", 0.0f, false, 0.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsManager, SoundButtonSilencesTheEffectsAndNotTheMusic) {
  SettingsWorld s;
  // Stored as on, so that the single tap below turns it off.
  s.w.engine.prefs.SetFloat("SoundVolume", 1.0f);
  s.Start();
  s.w.RunUntil(0.3);
  s.w.Tap("Canvas/Btns/Sound");
  EXPECT_FLOAT_EQ(s.Stored("SoundVolume"), 0.0f);
  EXPECT_EQ(s.Sprite("Canvas/Btns/Sound"), "sound_off");
  for (const char* p : audio_fixture::kEffectPlayers) EXPECT_FLOAT_EQ(s.Player(p)->volume(), 0.0f) << p;
  EXPECT_FLOAT_EQ(s.Player(kMusicPlayer)->volume(), 1.0f);
}

// Follows one opening and one closing. Each move locks the gear for 0.8 s, and the tap 0.3 s into
// the opening must change nothing: the state, the animation and the click count stay as they were.
TEST(SettingsManager, PopupLocksTheGearForItsMoveAndHidesTheMaskAtTheEnd) {
  SettingsWorld s;
  s.Start();
  s.w.RunUntil(0.3);
  eng::GameObject* gear = s.w.Get("Canvas/Gear");
  eng::GameObject* mask = s.w.Get("Canvas/Mask");
  auto* anim = s.w.Get("Canvas/Btns")->GetComponent<eng::Animator>();
  auto* button = gear->GetComponent<eng::Button>();

  s.w.Tap(gear);
  EXPECT_TRUE(s.sm->IsSettingsOpen());
  EXPECT_TRUE(mask->ActiveSelf());
  EXPECT_EQ(anim->CurrentState(), "SettingsAnimIn");
  s.w.Step(0.3);
  s.w.Tap(gear);  // within the 0.8 s: the gear does not take it
  EXPECT_TRUE(s.sm->IsSettingsOpen());
  EXPECT_EQ(anim->CurrentState(), "SettingsAnimIn");
  EXPECT_EQ(s.rec.Count("AudioManager/settingClick", Kind::Play), 1);

  // Together with the 0.3 s above this passes the 0.8 s lock.
  s.w.Step(0.6);
  EXPECT_TRUE(button->enabled);
  // 48 frames of 5 degrees make 240, which TurnZ gives as 120 in size.
  EXPECT_GT(std::abs(TurnZ(gear)), 90.0f);  // turned while opening, still at rest now
  // Leaves the closing click as the first event, whose time then marks the start of the closing
  // move.
  s.rec.Clear();
  s.w.Tap(gear);
  ASSERT_EQ(s.rec.Count("AudioManager/settingClick", Kind::Play), 1);
  const double closedAt = s.rec.Events().front().time;
  EXPECT_FALSE(s.sm->IsSettingsOpen());
  EXPECT_EQ(anim->CurrentState(), "SettingsAnimOut");
  // The mask stays up through the whole move and goes in the frame the gear unlocks.
  while (s.w.engine.time + 1.0 / 120.0 < closedAt + 0.8) {
    // The 1/120 s in the loop condition is half a frame. It keeps a small rounding error in the
    // summed time from deciding which frame is the last one with the mask up.
    ASSERT_TRUE(mask->ActiveSelf()) << "t=" << s.w.engine.time;
    ASSERT_FALSE(button->enabled) << "t=" << s.w.engine.time;
    s.w.Frames(1);
  }
  EXPECT_NEAR(s.w.engine.time, closedAt + 0.8, 1e-6);
  EXPECT_FALSE(mask->ActiveSelf());
  EXPECT_TRUE(button->enabled);
  EXPECT_NEAR(TurnZ(gear), 0.0f, 1e-3);  // the closing turn undoes the opening one
}

// The gear turns 5 degrees a frame, not a rate per second: at 60 frames a second its 0.8 s
// lock spans 48 turning frames (240 degrees), at 30 it spans 24 (120 degrees). A turn scaled
// by the frame time would give 240 at both.
struct GearCase {
  const char* name;
  double step;  // seconds per frame
  int turningFrames;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// GearCase; otherwise a failure would print the raw bytes of the struct.
void PrintTo(const GearCase& c, std::ostream* os) { *os << c.name; }

class GearTurn : public ::testing::TestWithParam<GearCase> {};

TEST_P(GearTurn, TurnsFiveDegreesInEachFrameOfTheLock) {
  const GearCase& c = GetParam();
  SettingsWorld s;
  // Loads without Start, which would run a frame of the world's own length instead of the case's.
  ASSERT_TRUE(s.w.Load("Kitchen"));
  eng::Engine& e = s.w.engine;
  // Twelve frames are 0.2 s at sixty a second and 0.4 s at thirty. In the first case the gear is
  // thus pressed before the audio manager is found, and it has to turn all the same.
  for (int i = 0; i < 12; ++i) e.Frame(c.step);
  eng::GameObject* gear = s.w.Get("Canvas/Gear");
  auto* button = gear->GetComponent<eng::Button>();
  // Taken once for both taps, since the gear turns in place.
  const eng::Vec3 onGear = eng::Camera::WorldToScreen(gear->Position());

  for (const float direction : {-1.0f, 1.0f}) {  // opening, then closing
    // A real tap at this frame rate: press in one frame, release (the click) in the next.
    e.input.MovePointer({onGear.x, onGear.y});
    e.input.PressPointer();
    float before = gear->LocalRotation().EulerAngles().z;
    float total = 0;
    int turning = 0;
    // Runs one frame and adds up how far the gear turned in it. The remainder takes the short way
    // round, so a step from 2 to 357 degrees counts as -5 and not as 355.
    auto frame = [&] {
      e.Frame(c.step);
      const float now = gear->LocalRotation().EulerAngles().z;
      const float turn = std::remainder(now - before, 360.0f);
      before = now;
      total += turn;
      if (std::abs(turn) > 1e-3f) ++turning;
    };
    frame();
    e.input.ReleasePointer();
    // The click lands in this frame, so the lock is checked right after it.
    frame();
    ASSERT_FALSE(button->enabled);
    // The bound makes a gear that never unlocks fail the test instead of hanging it; 200 frames
    // are over 3 s even at sixty a second.
    for (int i = 0; i < 200 && !button->enabled; ++i) frame();
    ASSERT_TRUE(button->enabled);
    // These frames go through the same counter, so a turn after the unlocking would spoil both
    // sums below.
    for (int i = 0; i < 5; ++i) frame();  // at rest once unlocked
    EXPECT_EQ(turning, c.turningFrames);
    // Signed: at sixty frames a second opening gives -240 and closing +240, at thirty -120 and
    // +120.
    EXPECT_NEAR(total, direction * 5.0f * c.turningFrames, 1e-2);
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRate, GearTurn,
                         ::testing::Values(GearCase{"Sixty", 1.0 / 60.0, 48}, GearCase{"Thirty", 1.0 / 30.0, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VibrateCase {
  const char* name;
  int stored;  // < 0: nothing stored
  bool on;
};
void PrintTo(const VibrateCase& c, std::ostream* os) { *os << c.name; }

class VibrateToggle : public ::testing::TestWithParam<VibrateCase> {};

// A missing key and a stored 1 show as on; 0 and also 2 show as off. The tap then stores the
// opposite of what was shown, so 2 becomes 1.
TEST_P(VibrateToggle, ShowsOnlyAStoredOneAsOnAndStoresATapAtOnce) {
  const VibrateCase& c = GetParam();
  SettingsWorld s;
  if (c.stored >= 0) s.w.engine.prefs.SetInt("Vibrate", c.stored);
  s.Start();
  auto* toggle = s.w.Get("Canvas/Btns/Vibrate")->GetComponent<eng::Toggle>();
  EXPECT_EQ(toggle->isOn(), c.on);
  EXPECT_EQ(s.sm->isVibrate, c.on);
  EXPECT_EQ(s.w.engine.prefs.GetInt("Vibrate", -1), c.stored);  // showing it wrote nothing

  s.w.Tap("Canvas/Btns/Vibrate");
  EXPECT_EQ(s.w.engine.prefs.GetInt("Vibrate", -1), c.on ? 0 : 1);
  // The tap changes the store and not this field, so code that reads the field keeps the old
  // setting until the manager is loaded again.
  EXPECT_EQ(s.sm->isVibrate, c.on);  // stays as loaded
}

INSTANTIATE_TEST_SUITE_P(Stored, VibrateToggle,
                         ::testing::Values(VibrateCase{"Nothing", -1, true}, VibrateCase{"One", 1, true},
                                           VibrateCase{"Zero", 0, false}, VibrateCase{"Two", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NavCase {
  const char* name;
  std::function<void(SettingsManager&)> press;
  // The scene expected to be active one frame after the press.
  const char* scene;
};
void PrintTo(const NavCase& c, std::ostream* os) { *os << c.name; }

class Navigation : public ::testing::TestWithParam<NavCase> {};

// The click player belongs to the kept audio manager, so its 0.1 s clip goes on sounding after the
// scene has changed. "Restart" loads "Kitchen" again, which brings a second manager object, and
// still one must remain.
TEST_P(Navigation, LoadsTheSceneAndClicksOnTheKeptManager) {
  SettingsWorld s;
  s.Start();
  // Without this wait the click would be ignored and the count below would be zero.
  s.w.RunUntil(0.3);
  GetParam().press(*s.sm);
  s.w.Frames(1);
  EXPECT_EQ(s.w.engine.scenes.ActiveName(), GetParam().scene);
  EXPECT_EQ(s.rec.Count("AudioManager/btnClick", Kind::Play), 1);
  EXPECT_TRUE(s.Player("AudioManager/btnClick")->isPlaying());
  EXPECT_EQ(s.w.engine.scenes.FindGameObjectsWithTag("Audio").size(), 1u);
}

// The arguments 42 and -1 are odd on purpose: they still lead to "Home" and "Menu".
INSTANTIATE_TEST_SUITE_P(Popup, Navigation,
                         ::testing::Values(NavCase{"Home", [](SettingsManager& m) { m.GotoHome(42); }, "Home"},
                                           NavCase{"Menu", [](SettingsManager& m) { m.GotoMenu(-1); }, "Menu"},
                                           NavCase{"Restart", [](SettingsManager& m) { m.GotoRestart(); }, "Kitchen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsManager, LeavingTheSceneLeavesNoInstanceBehind) {
  SettingsWorld s;
  s.Start();
  // Without this check a manager that never set Instance would pass the test for the wrong reason,
  // after a call through a null pointer.
  ASSERT_NE(s.sm, nullptr);
  s.sm->GotoHome(0);
  s.w.Frames(1);
  EXPECT_EQ(SettingsManager::Instance, nullptr);  // "Home" here has no settings manager
}

// A manager with no references at all still loads; the lack shows when the popup is asked to open.
// It is then logged with the scene's name, and the popup counts as closed.
TEST(SettingsManager, APopupWithoutItsGearIsLoggedAndStaysClosed) {
  AudioWorld a;
  a.w.AddScene("Bare", R"({"objects": [{"name": "Settings", "components": [{"type": "SettingsManager"}]}]})");
  ASSERT_TRUE(a.w.Load("Bare"));
  a.w.Frames(1);
  SettingsManager::Instance->SettingsControl();
  EXPECT_TRUE(a.w.Logged("SettingsManager: no settings button in scene 'Bare'"));
  EXPECT_FALSE(SettingsManager::Instance->IsSettingsOpen());
}

// Here the load itself fails, and the message names the file, the object, the field and the count
// found. The scene above loads with no sprites because it has no on/off button either.
TEST(SettingsManager, OnOffButtonsWithFewerThanFourSpritesAreAnAuthoringError) {
  AudioWorld a;
  a.w.AddScene("Short", R"({"objects": [{"name": "Music", "id": "m", "components": [{"type": "Image"}]},
    {"name": "Settings", "components": [{"type": "SettingsManager", "bgmBtn": "@m", "btnSprs": ["music_on", "music_off"]}]}]})");
  EXPECT_FALSE(a.w.Load("Short"));
  EXPECT_TRUE(
      a.w.Logged("Short.json: Settings: SettingsManager.btnSprs: needs 4 sprites (music on, music off, sound on, sound "
                 "off), has 2"));
}
