#pragma once
// A simple per-scene sound controller (the music kitchen uses it): one music player, a
// one-shot player, a loop player and a click, with their own clip tables. It stands apart
// from AudioManager and SettingsManager; SettingPanel sets its volumes.
#include <vector>

#include "platform/services/AudioSource.h"

class AudioControl : public eng::Component {
  ENG_COMPONENT(AudioControl)
 public:
  /// The current scene's controller, set at its creation.
  static eng::Ref<AudioControl> instance;

  eng::Ref<eng::AudioSource> BGM;
  eng::Ref<eng::AudioSource> PlaySound;  // one-shots
  eng::Ref<eng::AudioSource> PlayLoop;   // loops (looping is the player's own setting)
  eng::Ref<eng::AudioSource> BtnClick;   // plays its own authored clip
  std::vector<const eng::AudioClip*> SingleClips;
  std::vector<const eng::AudioClip*> LoopClips;

  /// Plays one-shot clip n over what PlaySound is playing; an empty entry plays nothing.
  void Play(int n);
  /// Puts loop clip n on PlayLoop and starts it; an empty entry plays nothing.
  void PlayLoops(int n);
  /// Starts the click player.
  void PlayBtnClick();
  /// Stops the loop player.
  void StopLoop();
  /// Accepts a binding and does nothing.
  void StopAllSounds();
  /// Music volume, 0..1.
  void BGVolumeControl(float n);
  /// Volume of the one-shot, loop and click players, 0..1.
  void SfxVolumeControl(float n);

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<AudioControl>& t);
};
