#pragma once
// The settings popup's music and sound switches as a master switch over a scene's own
// players (the music kitchen's, which go through AudioControl and not the AudioManager):
// while the stored music is switched off (0.0) its music players are muted, while the
// sound is, its effect players. Volumes stay with the scene's own controls (its sliders);
// mute is independent of them.
#include <vector>

#include "platform/services/AudioSource.h"

class MasterSoundSwitch : public eng::Component {
  ENG_COMPONENT(MasterSoundSwitch)
 public:
  std::vector<eng::Ref<eng::AudioSource>> music;    // follow the popup's music switch
  std::vector<eng::Ref<eng::AudioSource>> effects;  // follow its sound switch

  /// At creation (before players further down the file start by themselves): mutes the
  /// players whose switch is off. Nothing in a scene of this kind changes the switches.
  void Awake() override;

  static void Reflect(eng::TypeBuilder<MasterSoundSwitch>& t) {
    t.Field("music", &MasterSoundSwitch::music).Field("effects", &MasterSoundSwitch::effects);
  }
};
