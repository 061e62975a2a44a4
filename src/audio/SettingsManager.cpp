/*
 * Runs the settings popup and passes the scene's sound requests on to the AudioManager. Start
 * shows the stored preferences at once and looks for the manager 0.3 s later; VolumeControl then
 * runs again, this time applying the volumes to it as well. SettingsControl opens or closes the
 * popup and locks its button for 0.8 s, with delayed calls to release the lock and hide the mask.
 * Until the manager is found, sound requests and the two on/off buttons do nothing.
 */
#include "audio/SettingsManager.h"

#include "audio/StoredVolumes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Animator.h"
#include "platform/scene/ui/Button.h"
#include "platform/scene/ui/Image.h"
#include "platform/services/Prefs.h"

ENG_REGISTER(SettingsManager, "SettingsManager")
// Stored volumes stay 0..1, whatever a slider or a hand-edited file says.
[[maybe_unused]] static const bool kVolumeRanges =
    eng::Prefs::DeclareRange("BGMVolume", 0, 1) && eng::Prefs::DeclareRange("SoundVolume", 0, 1);

eng::Ref<SettingsManager> SettingsManager::Instance;

namespace {

constexpr float kPopupSeconds = 0.8f;  // the popup's move, the gear's turn and the click lock
constexpr float kFindAudioDelay = 0.3f;

// A required popup object the scene left out: one line, and the operation does nothing.
bool Present(const void* obj, const char* what) {
  // Taking a plain pointer lets objects, components and sprites share this one test.
  if (obj) return true;
  eng::Log::Write(std::string("SettingsManager: no ") + what + " in scene '" +
                  eng::Engine::Current().scenes.ActiveName() + "'");
  return false;
}

// A null source is accepted, so the sound requests below only have to test the manager.
void StartPlayer(eng::AudioSource* src) {
  if (src) src->Play();
}

}  // namespace

void SettingsManager::Reflect(eng::TypeBuilder<SettingsManager>& t) {
  t.Field("popup", &SettingsManager::popup).Field("BGMSlider", &SettingsManager::BGMSlider);
  t.Field("soundSlider", &SettingsManager::soundSlider).Field("VibrateToggle", &SettingsManager::VibrateToggle);
  t.Field("TutorialToggle", &SettingsManager::TutorialToggle).Field("settingsBtn", &SettingsManager::settingsBtn);
  t.Field("btnsMask", &SettingsManager::btnsMask).Field("btns", &SettingsManager::btns);
  t.Field("bgmBtn", &SettingsManager::bgmBtn).Field("soundBtn", &SettingsManager::soundBtn);
  t.Field("btnSprs", &SettingsManager::btnSprs).Field("BGmOn", &SettingsManager::BGmOn);
  t.Field("SFXOn", &SettingsManager::SFXOn).Field("isVibrate", &SettingsManager::isVibrate);
  t.Field("isTutorial", &SettingsManager::isTutorial).Field("audioMngr", &SettingsManager::audioMngr);
  t.Field("starParticle", &SettingsManager::starParticle).Field("burstParticle", &SettingsManager::burstParticle);

  t.Method("VolumeControl", &SettingsManager::VolumeControl);
  t.Method("SettingsControl", &SettingsManager::SettingsControl);
  t.Method("BGMVolumeControl", &SettingsManager::BGMVolumeControl);
  t.Method("SoundVolumeControl", &SettingsManager::SoundVolumeControl);
  t.Method("vibrateToggleControl", &SettingsManager::vibrateToggleControl);
  t.Method("TutorialToggleControl", &SettingsManager::TutorialToggleControl);
  t.Method("BGMControl", &SettingsManager::BGMControl).Method("SoundControl", &SettingsManager::SoundControl);
  t.Method("ClosePopup", &SettingsManager::ClosePopup);
  t.Method("EnableSettingsBtn", &SettingsManager::EnableSettingsBtn).Method("HideMask", &SettingsManager::HideMask);
  t.Method("GetAudioManager", &SettingsManager::GetAudioManager);
  t.Method("GotoHome", &SettingsManager::GotoHome).Method("GotoMenu", &SettingsManager::GotoMenu);
  t.Method("GotoRestart", &SettingsManager::GotoRestart);

  t.Method("PlayBGM", &SettingsManager::PlayBGM).Method("PauseBGM", &SettingsManager::PauseBGM);
  t.Method("ChangeBGM", &SettingsManager::ChangeBGM).Method("PlayParticleSnd", &SettingsManager::PlayParticleSnd);
  t.Method("PlayAtOnce", &SettingsManager::PlayAtOnce).Method("PlayAtOnce1", &SettingsManager::PlayAtOnce1);
  t.Method("StopSounds", &SettingsManager::StopSounds).Method("StopPartSounds", &SettingsManager::StopPartSounds);
  t.Method("BtnClickSnd", &SettingsManager::BtnClickSnd).Method("RevealSnd", &SettingsManager::RevealSnd);
  t.Method("DropSnd", &SettingsManager::DropSnd).Method("LevelFinishSnd", &SettingsManager::LevelFinishSnd);
  t.Method("PlayLoopSnd", &SettingsManager::PlayLoopSnd).Method("StopLoopSnd", &SettingsManager::StopLoopSnd);

  // The on/off buttons index four sprites: music on, music off, sound on, sound off.
  t.Validate([](const SettingsManager& m, eng::LoadContext& ctx) {
    if ((m.bgmBtn || m.soundBtn) && m.btnSprs.size() < 4) {
      ctx.fieldName = "btnSprs";
      ctx.Error("needs 4 sprites (music on, music off, sound on, sound off), has " + std::to_string(m.btnSprs.size()));
    }
  });
}

// ---------------------------------------------------------------- lifecycle
void SettingsManager::Awake() { Instance = this; }

void SettingsManager::Start() {
  Instance = this;
  VolumeControl();  // the manager is usually not known yet: this sets up the controls
  // The method is given by name, so this string has to change together with the method and its
  // entry in Reflect. The same holds for "HideMask" and "EnableSettingsBtn".
  Invoke("GetAudioManager", kFindAudioDelay);
}

void SettingsManager::Update() {
  // Per frame, not per second: the gear's total turn follows the frame rate. The press
  // comes in its frame's pointer pass, before this, and the 0.8 s unlock runs after this in
  // its own frame; so the turn starts with the frame after the press and ends with the
  // unlock's frame: 48 frames (240 degrees) at 60 frames a second.
  if (isRotating && settingsBtn && eng::Engine::Current().frameCount != pressFrame) settingsBtn->RotateZ(rotSpeed);
}

void SettingsManager::OnDestroy() {
  // The next scene's manager takes over at its creation; until then nobody may reach this one.
  if (Instance == this) Instance = nullptr;
}

void SettingsManager::GetAudioManager() {
  // With no tagged object audioMngr stays as it was, and the controls are still refreshed below.
  if (eng::GameObject* o = eng::Engine::Current().scenes.FindWithTag("Audio"))
    audioMngr = eng::Ref<AudioManager>(o->GetComponent<AudioManager>());
  VolumeControl();
}

// ---------------------------------------------------------------- settings
void SettingsManager::ShowSprite(eng::GameObject* btn, size_t sprite, const char* what) {
  if (!Present(btn, what)) return;
  // When the image or the sprite is missing, the button keeps its present picture and a line goes
  // to the log. The index is checked here as well, whatever the size of btnSprs.
  auto* image = btn->GetComponent<eng::Image>();
  const eng::Sprite* s = sprite < btnSprs.size() ? btnSprs[sprite] : nullptr;
  if (Present(image, "image on the on/off button") && Present(s, "on/off sprite")) image->sprite = s;
}

// Runs twice per scene start, before and after the manager is looked up, so it must stay
// repeatable: it reads preferences and sets state, and flips nothing.
void SettingsManager::VolumeControl() {
  eng::Prefs& prefs = eng::Prefs::Store();
  // Loading sets the controls without raising their change events, so it writes nothing.
  if (BGMSlider) BGMSlider->SetValueWithoutNotify(prefs.GetFloat("BGMVolume", 1.0f));
  if (soundSlider) soundSlider->SetValueWithoutNotify(prefs.GetFloat("SoundVolume", 1.0f));
  // Only a stored 1 means on. A missing key takes the default 1 and is on; any other number is
  // off.
  isVibrate = prefs.GetInt("Vibrate", 1) == 1;
  isTutorial = prefs.GetInt("MiniTutor", 1) == 1;
  if (VibrateToggle) VibrateToggle->SetIsOnWithoutNotify(prefs.GetInt("Vibrate", 1) == 1);
  if (TutorialToggle) TutorialToggle->SetIsOnWithoutNotify(prefs.GetInt("MiniTutor", 1) == 1);

  // The buttons read a missing key as "off" (0.0), unlike the volumes below.
  BGmOn = prefs.GetFloat("BGMVolume", 0.0f) == 0.0f;
  // BGmOn is true when the music is off. A stored 0.0 gives true and sprite 1, a stored 1.0 gives
  // false and sprite 0, and 0.3 also counts as on. SFXOn works the same way with sprites 3 and 2.
  ShowSprite(bgmBtn, BGmOn ? 1 : 0, "music button");
  SFXOn = prefs.GetFloat("SoundVolume", 0.0f) == 0.0f;
  ShowSprite(soundBtn, SFXOn ? 3 : 2, "sound button");

  // Null on the first pass, before GetAudioManager has run; the volumes then reach the players on
  // the second.
  if (AudioManager* am = audioMngr.Get()) StoredVolumes::ApplyTo(*am);
}

void SettingsManager::SettingsControl() {
  // Every part is checked before anything changes. A later failure would leave the button disabled
  // with no EnableSettingsBtn call on its way.
  if (!Present(settingsBtn, "settings button") || !Present(btnsMask, "popup mask") || !Present(btns, "popup buttons"))
    return;
  auto* button = settingsBtn->GetComponent<eng::Button>();
  auto* anim = btns->GetComponent<eng::Animator>();
  if (!Present(button, "button on the settings button") || !Present(anim, "animator on the popup buttons")) return;

  // Disabled for the length of the move, so a second press cannot reverse the popup halfway or
  // leave a HideMask pending while it opens again.
  button->enabled = false;
  isRotating = true;
  // Update compares with this frame so that the gear does not turn in the frame of the press
  // itself.
  pressFrame = eng::Engine::Current().frameCount;
  // On closing, the mask stays active through the whole move and goes 0.8 s later. On opening, it
  // is shown before the animation starts.
  if (isSettingsOpen) {
    anim->Play("SettingsAnimOut");
    Invoke("HideMask", kPopupSeconds);
    // The two directions have opposite signs, so closing undoes the opening turn when both take
    // equally many frames: 48 frames at 5 degrees give 240 degrees each way, 24 frames give 120.
    rotSpeed = 5;
  } else {
    btnsMask->SetActive(true);
    anim->Play("SettingsAnimIn");
    rotSpeed = -5;
  }
  // Flipped at the press, not at the end of the move: while the popup is still sliding out, this
  // flag already says closed.
  isSettingsOpen = !isSettingsOpen;
  Invoke("EnableSettingsBtn", kPopupSeconds);
  SettingBtnClickSnd();
}

// Ends both effects of a press, the button lock and the gear's turn. The turn stops even if the
// button has gone in the meantime.
void SettingsManager::EnableSettingsBtn() {
  if (settingsBtn)
    if (auto* button = settingsBtn->GetComponent<eng::Button>()) button->enabled = true;
  isRotating = false;
}

void SettingsManager::HideMask() {
  if (btnsMask) btnsMask->SetActive(false);
}

// Changes the caller's flag in place and returns the volume that goes with the new state. The
// sprite is chosen from the old flag, hence the reversed look of the test. With sound on (off =
// false) and onSprite 2, it shows sprite 3, sets off to true and returns 0.0; the next call shows
// sprite 2 and returns 1.0.
float SettingsManager::FlipOnOff(eng::GameObject* btn, bool& off, size_t onSprite, const char* what) {
  ShowSprite(btn, off ? onSprite : onSprite + 1, what);
  off = !off;
  return off ? 0.0f : 1.0f;
}

void SettingsManager::BGMVolumeControl() {
  // Both tests come before FlipOnOff because that call changes BGmOn. Without a manager or a
  // button the flag, the picture, the heard volume and the stored value all stay as they were.
  AudioManager* am = audioMngr.Get();
  if (!am || !Present(bgmBtn, "music button")) return;
  // The result is 0.0 or 1.0, so an in-between level is not kept: with 0.4 stored, the first press
  // stores 0.0 and the second 1.0.
  const float volume = FlipOnOff(bgmBtn, BGmOn, 0, "music button");
  am->BGMvolume = volume;
  am->BGMVolumeControl();
  eng::Prefs::Store().SetFloat("BGMVolume", volume);
}

void SettingsManager::SoundVolumeControl() {
  AudioManager* am = audioMngr.Get();
  if (!am || !Present(soundBtn, "sound button")) return;
  // Offset 2 selects the sound pair of btnSprs. The new volume then goes to the manager's whole
  // sound group, not only to the button click.
  const float volume = FlipOnOff(soundBtn, SFXOn, 2, "sound button");
  am->soundVolume = volume;
  am->SoundVolumeControl();
  eng::Prefs::Store().SetFloat("SoundVolume", volume);
}

// Stores the toggle's state and nothing else; isVibrate follows when VolumeControl next reads the
// preferences. TutorialToggleControl treats isTutorial the same way.
void SettingsManager::vibrateToggleControl() {
  if (VibrateToggle) eng::Prefs::Store().SetInt("Vibrate", VibrateToggle->isOn() ? 1 : 0);
}

void SettingsManager::TutorialToggleControl() {
  if (TutorialToggle) eng::Prefs::Store().SetInt("MiniTutor", TutorialToggle->isOn() ? 1 : 0);
}

// These three only accept bindings from scene data. The on/off buttons work through
// BGMVolumeControl and SoundVolumeControl.
void SettingsManager::BGMControl(int) {}
void SettingsManager::SoundControl(int) {}
void SettingsManager::ClosePopup() {}

// ---------------------------------------------------------------- navigation
// The load happens at the end of this frame, so the click still starts here; it plays on
// the audio manager, which outlives the scene.
void SettingsManager::GotoHome(int) {
  eng::Engine::Current().scenes.LoadScene("Home");
  if (Instance) Instance->BtnClickSnd();
}

void SettingsManager::GotoMenu(int) {
  eng::Engine::Current().scenes.LoadScene("Menu");
  if (Instance) Instance->BtnClickSnd();
}

void SettingsManager::GotoRestart() {
  eng::SceneManager& scenes = eng::Engine::Current().scenes;
  // Loading the active scene by its own name restarts whichever scene this manager is in.
  scenes.LoadScene(scenes.ActiveName());
  if (Instance) Instance->BtnClickSnd();
}

// ---------------------------------------------------------------- sound requests
void SettingsManager::PlayBGM() {
  // Play() on a paused player resumes it, so after PauseBGM the music carries on from where it
  // stopped.
  if (AudioManager* am = audioMngr.Get()) StartPlayer(am->bgmSrc);
}

void SettingsManager::PauseBGM() {
  if (AudioManager* am = audioMngr.Get(); am && am->bgmSrc) am->bgmSrc->Pause();
}

void SettingsManager::ChangeBGM(int n) {
  if (AudioManager* am = audioMngr.Get()) am->ChangeBGM(n);
}

// Uses the first particle player, while StopPartSounds stops the second. A sound started here is
// therefore ended by StopSounds, or replaced by the next request.
void SettingsManager::PlayParticleSnd(int n) {
  if (AudioManager* am = audioMngr.Get()) am->PlayParticle1Snd(n);
}

void SettingsManager::PlayAtOnce(int n) {
  if (AudioManager* am = audioMngr.Get()) am->PlayAtOnce(n);
}

void SettingsManager::PlayAtOnce1(int n) {
  if (AudioManager* am = audioMngr.Get()) am->PlayAtOnce1(n);
}

void SettingsManager::StopSounds() {
  if (AudioManager* am = audioMngr.Get()) am->StopSounds();
}

void SettingsManager::StopPartSounds() {
  if (AudioManager* am = audioMngr.Get(); am && am->particleSrc2) am->particleSrc2->Stop();
}

// Plays the clip already set on the click player; AudioManager's PlayBtnClickSnd is the call that
// picks one from the clips table.
void SettingsManager::BtnClickSnd() {
  if (AudioManager* am = audioMngr.Get()) StartPlayer(am->btnClickSrc);
}

void SettingsManager::RevealSnd() {
  if (AudioManager* am = audioMngr.Get()) StartPlayer(am->revealSrc);
}

void SettingsManager::DropSnd() {
  if (AudioManager* am = audioMngr.Get()) StartPlayer(am->dropSrc);
}

void SettingsManager::LevelFinishSnd() {
  if (AudioManager* am = audioMngr.Get()) StartPlayer(am->levelFinishSrc);
}

// Has a player of its own, which StopSounds does not touch. It is not registered in Reflect;
// SettingsControl calls it directly.
void SettingsManager::SettingBtnClickSnd() {
  if (AudioManager* am = audioMngr.Get()) StartPlayer(am->settingClickSrc);
}

void SettingsManager::PlayLoopSnd(int n) {
  if (AudioManager* am = audioMngr.Get()) am->PlayLoopSnd(n);
}

// StopSounds leaves the loop running and OnDestroy does not stop it either. Its player belongs to
// a manager that outlives the scene, so a loop that should end with the scene has to be stopped
// here.
void SettingsManager::StopLoopSnd() {
  if (AudioManager* am = audioMngr.Get(); am && am->LoopSnd) am->LoopSnd->Stop();
}
