#include "audio/MasterSoundSwitch.h"

#include "audio/StoredVolumes.h"

ENG_REGISTER(MasterSoundSwitch, "MasterSoundSwitch")

namespace {

// Only a switch that is off acts: a player the scene authored muted stays muted.
void MuteWhenOff(const std::vector<eng::Ref<eng::AudioSource>>& players, bool off) {
  if (!off) return;
  for (const auto& p : players)
    if (eng::AudioSource* s = p.Get()) s->setMute(true);
}

}  // namespace

void MasterSoundSwitch::Awake() {
  MuteWhenOff(music, StoredVolumes::Music() == 0.0f);
  MuteWhenOff(effects, StoredVolumes::Sound() == 0.0f);
}
