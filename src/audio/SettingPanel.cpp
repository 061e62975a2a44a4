#include "audio/SettingPanel.h"

#include "audio/AudioControl.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"

ENG_REGISTER(SettingPanel, "SettingPanel")
// Stored volumes stay 0..1, whatever a slider or a hand-edited file says.
[[maybe_unused]] static const bool kVolumeRanges =
    eng::Prefs::DeclareRange("MUSICVOL", 0, 1) && eng::Prefs::DeclareRange("SFXVOL", 0, 1);

namespace {

// The panel needs the scene's AudioControl; without one it says so once per use.
AudioControl* Controller() {
  if (!AudioControl::instance) eng::Log::Write("SettingPanel: no AudioControl in this scene");
  return AudioControl::instance;
}

}  // namespace

void SettingPanel::CheckSliderStatus() {
  eng::Prefs& prefs = eng::Prefs::Store();
  MusicVolume = prefs.GetFloat("MUSICVOL", 1.0f);
  SfxVolume = prefs.GetFloat("SFXVOL", 1.0f);
  // Without notifying: showing the stored values must not write them back.
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(MusicVolume);
  if (SfxSlider) SfxSlider->SetValueWithoutNotify(SfxVolume);
  if (AudioControl* ac = Controller()) {
    ac->BGVolumeControl(MusicVolume);
    ac->SfxVolumeControl(SfxVolume);
  }
}

void SettingPanel::AdjustMusicVolume(eng::Slider* s) {
  if (!s) return;
  MusicVolume = s->value();
  eng::Prefs::Store().SetFloat("MUSICVOL", MusicVolume);
  if (AudioControl* ac = Controller()) ac->BGVolumeControl(MusicVolume);
}

void SettingPanel::AdjustSfxVolume(eng::Slider* s) {
  if (!s) return;
  SfxVolume = s->value();
  eng::Prefs::Store().SetFloat("SFXVOL", SfxVolume);
  if (AudioControl* ac = Controller()) ac->SfxVolumeControl(SfxVolume);
}
