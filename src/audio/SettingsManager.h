#pragma once
// Each scene's front for sound and settings: the settings popup behind the turning gear,
// the music and sound on/off buttons, the optional volume sliders, the vibration and
// mini-tutorial toggles, and the home / menu / restart buttons. It finds the long-lived
// AudioManager by the tag "Audio" 0.3 s after its first frame, gives it the stored volumes
// and forwards every sound request of the scene to it; until then requests do nothing.
#include <cstdint>
#include <vector>

#include "audio/AudioManager.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ui/Slider.h"
#include "platform/scene/ui/Toggle.h"

class SettingsManager : public eng::Component {
  ENG_COMPONENT(SettingsManager)
 public:
  /// The current scene's manager.
  static eng::Ref<SettingsManager> Instance;

  eng::WeakRef popup;                    // authored only
  eng::Ref<eng::Slider> BGMSlider;       // optional
  eng::Ref<eng::Slider> soundSlider;     // optional
  eng::Ref<eng::Toggle> VibrateToggle;   // optional
  eng::Ref<eng::Toggle> TutorialToggle;  // optional
  eng::WeakRef settingsBtn;              // the gear: its Button gates clicks; it turns while the popup moves
  eng::WeakRef btnsMask;                 // shown behind the open popup
  eng::WeakRef btns;                     // the popup's buttons; Animator with "SettingsAnimIn" / "SettingsAnimOut"
  eng::WeakRef bgmBtn;
  eng::WeakRef soundBtn;
  std::vector<const eng::Sprite*> btnSprs;       // music on, music off, sound on, sound off
  bool BGmOn = false;                            // true while the music is switched OFF
  bool SFXOn = false;                            // true while the effects are switched OFF
  bool isVibrate = false;                        // as loaded last
  bool isTutorial = false;                       // as loaded last
  eng::Ref<AudioManager> audioMngr;              // empty until found (a removed manager reads as empty)
  eng::Ref<eng::ParticleEmitter> starParticle;   // authored only
  eng::Ref<eng::ParticleEmitter> burstParticle;  // authored only

  /// Loads every stored setting into the controls and, once found, the audio manager.
  void VolumeControl();
  /// Settings button: opens the popup when closed, closes it when open (0.8 s each way).
  void SettingsControl();
  /// Music on/off button: flips the music between 1.0 and 0.0 and stores it.
  void BGMVolumeControl();
  /// Sound on/off button: the same for the effects.
  void SoundVolumeControl();
  /// Stores the vibration toggle's state ("Vibrate": 1 on, 0 off).
  void vibrateToggleControl();
  /// Stores the tutorial toggle's state ("MiniTutor": 1 on, 0 off).
  void TutorialToggleControl();
  /// Accept a binding and do nothing.
  void BGMControl(int n);
  void SoundControl(int n);
  void ClosePopup();
  /// Load "Home" / "Menu" / the active scene again, then play the click.
  void GotoHome(int n);
  void GotoMenu(int n);
  void GotoRestart();

  // Sound requests; each does nothing until the audio manager is found.
  void PlayBGM();
  void PauseBGM();
  void ChangeBGM(int n);
  void PlayParticleSnd(int n);
  void PlayAtOnce(int n);
  void PlayAtOnce1(int n);
  void StopSounds();
  void StopPartSounds();
  void BtnClickSnd();
  void RevealSnd();
  void DropSnd();
  void LevelFinishSnd();
  void PlayLoopSnd(int n);
  void StopLoopSnd();

  /// Whether the popup is open (it counts as open from the press that opens it).
  bool IsSettingsOpen() const { return isSettingsOpen; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<SettingsManager>& t);

 private:
  void EnableSettingsBtn();
  void HideMask();
  void GetAudioManager();
  void SettingBtnClickSnd();
  void ShowSprite(eng::GameObject* btn, size_t sprite, const char* what);
  /// One press of an on/off button: flips its "off" flag, shows its on (`onSprite`) or off
  /// (`onSprite` + 1) sprite and returns the new volume, 1.0 or 0.0.
  float FlipOnOff(eng::GameObject* btn, bool& off, size_t onSprite, const char* what);

  float rotSpeed = 0;  // degrees per frame
  bool isSettingsOpen = false;
  bool isRotating = false;
  int64_t pressFrame = -1;  // the frame of the last press, in which the gear does not turn yet
};
