#pragma once
// The game's long-lived sound controller: the music player, ten effect players and three
// clip tables. It is made in the first scene, survives every load, and removes any later
// copy of itself (counted by the tag "Audio"). Scenes reach it through SettingsManager,
// which also feeds it the stored volumes; it never touches the preference store itself.
#include <vector>

#include "platform/services/AudioSource.h"

class AudioManager : public eng::Component {
  ENG_COMPONENT(AudioManager)
 public:
  /// The live manager, set before its first frame.
  static eng::Ref<AudioManager> instance;

  eng::Ref<eng::AudioSource> bgmSrc;           // music
  eng::Ref<eng::AudioSource> btnClickSrc;      // button click; also one-shots from `clips`
  eng::Ref<eng::AudioSource> settingClickSrc;  // settings button click
  eng::Ref<eng::AudioSource> revealSrc;
  eng::Ref<eng::AudioSource> dropSrc;
  eng::Ref<eng::AudioSource> levelFinishSrc;
  eng::Ref<eng::AudioSource> particleSrc1;
  eng::Ref<eng::AudioSource> particleSrc2;
  eng::Ref<eng::AudioSource> specialSrc1;  // one-shots that never overlap themselves
  eng::Ref<eng::AudioSource> specialSrc2;  // one-shots that may overlap
  eng::Ref<eng::AudioSource> LoopSnd;      // looping effects
  std::vector<const eng::AudioClip*> BGMClips;
  std::vector<const eng::AudioClip*> clips;
  std::vector<const eng::AudioClip*> particleClips;
  int curBGMId = 0;       // authored only
  float BGMvolume = 0;    // 0..1, last applied to the music
  float soundVolume = 0;  // 0..1, last applied to the effects

  /// Sets the music player's volume to BGMvolume.
  void BGMVolumeControl();
  /// Sets every effect player's volume to soundVolume.
  void SoundVolumeControl();
  /// Both of the above, music first.
  void VolumeControl();
  /// Puts music track n on the music player, looping, from its beginning.
  void ChangeBGM(int n);
  /// Pauses the music; PlayBGM resumes it.
  void PauseBGM();
  /// Starts (or resumes) the music player with its current clip.
  void PlayBGM();
  /// Plays effect clip n once on the click player, over whatever it plays.
  void PlayBtnClickSnd(int n);
  /// Plays effect clip n once on specialSrc1, unless that player is still sounding.
  void PlayAtOnce(int n);
  /// Plays effect clip n once on specialSrc2, overlapping what plays there.
  void PlayAtOnce1(int n);
  /// Replaces what plays on the first / second particle player with particle clip n.
  void PlayParticle1Snd(int n);
  void PlayParticle2Snd(int n);
  /// Stops the click, both particle and both special players.
  void StopSounds();
  /// Puts effect clip n on the loop player, starts it and makes it loop.
  void PlayLoopSnd(int n);
  void StopLoopSnd();
  /// Stops the second particle player only.
  void StopPartSounds();
  /// A non-zero n flips the music on/off state; then applies it as mute. True: audible.
  bool BGMControl(int n);
  /// The same for the ten effect players.
  bool SoundControl(int n);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<AudioManager>& t);

 private:
  template <class Fn>
  void ForEachSound(Fn fn);
  bool isBGMPlaying = false;
  bool isSoundPlaying = false;
};
