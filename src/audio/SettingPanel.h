#pragma once
// The parents' panel of a scene with an AudioControl: a music slider and an effects slider
// whose values are kept under "MUSICVOL" and "SFXVOL" and applied to AudioControl.
#include "platform/scene/ui/Slider.h"

class SettingPanel : public eng::Component {
  ENG_COMPONENT(SettingPanel)
 public:
  eng::Ref<eng::Slider> MusicSlider;
  eng::Ref<eng::Slider> SfxSlider;

  /// Bound to the music slider's change event with the slider itself: stores and applies it.
  void AdjustMusicVolume(eng::Slider* s);
  /// Bound to the effects slider's change event with the slider itself: stores and applies it.
  void AdjustSfxVolume(eng::Slider* s);

  void Start() override { CheckSliderStatus(); }

  static void Reflect(eng::TypeBuilder<SettingPanel>& t) {
    t.Field("MusicSlider", &SettingPanel::MusicSlider).Field("SfxSlider", &SettingPanel::SfxSlider);
    t.Method("AdjustMusicVolume", &SettingPanel::AdjustMusicVolume);
    t.Method("AdjustSfxVolume", &SettingPanel::AdjustSfxVolume);
  }

 private:
  void CheckSliderStatus();
  float MusicVolume = 1;
  float SfxVolume = 1;
};
