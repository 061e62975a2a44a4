/*
 * Pauses the shared music in Start and records that in pausedIt, so music that was already silent
 * is not started by OnDestroy.
 */
#include "audio/QuietMainMusic.h"

#include "audio/AudioManager.h"

ENG_REGISTER(QuietMainMusic, "QuietMainMusic")

void QuietMainMusic::Start() {
  AudioManager* am = AudioManager::instance;
  if (!am || !am->bgmSrc || !am->bgmSrc->isPlaying()) return;
  am->bgmSrc->Pause();
  pausedIt = true;
}

void QuietMainMusic::OnDestroy() {
  AudioManager* am = AudioManager::instance;
  if (pausedIt && am && am->bgmSrc) am->bgmSrc->UnPause();
  pausedIt = false;
}
