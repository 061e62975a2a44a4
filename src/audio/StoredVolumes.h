#pragma once
// The player's stored music and sound volumes ("BGMVolume", "SoundVolume"), and the glue
// that hands them to the first scene's AudioManager at its creation. The manager never
// reads the store itself; each scene's SettingsManager gives it the same values 0.3 s into
// the scene, but the first scene has no settings manager, and its music starts by itself:
// without this it would play at the authored volume until the next scene's manager is found.
#include "audio/AudioManager.h"

class StoredVolumes : public eng::Component {
  ENG_COMPONENT(StoredVolumes)
 public:
  /// The stored music volume, 0..1 (1.0 when nothing is stored); 0.0 means switched off.
  static float Music();
  /// The stored sound-effect volume, 0..1 (1.0 when nothing is stored); 0.0 means switched off.
  static float Sound();
  /// Gives `am` both stored volumes and applies them to its players, music first.
  static void ApplyTo(AudioManager& am);

  /// At creation, before the manager's players start: the stored volumes reach the
  /// AudioManager on this object (a copy that removes itself is left alone).
  void Awake() override;

  static void Reflect(eng::TypeBuilder<StoredVolumes>& t);
};
