#include "audio/StoredVolumes.h"

#include "platform/services/Prefs.h"

ENG_REGISTER(StoredVolumes, "StoredVolumes")

void StoredVolumes::Reflect(eng::TypeBuilder<StoredVolumes>& t) {
  t.Validate([](const StoredVolumes& v, eng::LoadContext& ctx) {
    if (!v.gameObject->GetComponent<AudioManager>()) ctx.Error("needs an AudioManager on its object");
  });
}

float StoredVolumes::Music() { return eng::Prefs::Store().GetFloat("BGMVolume", 1.0f); }

float StoredVolumes::Sound() { return eng::Prefs::Store().GetFloat("SoundVolume", 1.0f); }

void StoredVolumes::ApplyTo(AudioManager& am) {
  am.BGMvolume = Music();
  am.soundVolume = Sound();
  am.VolumeControl();
}

void StoredVolumes::Awake() {
  // Components wake in file order, an object's own before its children's: the players below
  // the manager have not started yet.
  if (gameObject->IsDestroyed()) return;
  if (AudioManager* am = gameObject->GetComponent<AudioManager>()) ApplyTo(*am);
}
