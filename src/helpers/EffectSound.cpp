/*
 * Plays the clip through the audio manager's specialSrc2; a null clip, manager or source leaves it
 * silent.
 */
#include "helpers/EffectSound.h"

#include "audio/AudioManager.h"
#include "platform/services/AudioSource.h"

ENG_REGISTER(EffectSound, "EffectSound")

void EffectSound::Play() {
  if (clip && AudioManager::instance && AudioManager::instance->specialSrc2)
    AudioManager::instance->specialSrc2->PlayOneShot(clip);
}
