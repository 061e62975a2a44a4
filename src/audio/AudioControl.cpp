/*
 * Plays one scene's sounds on players assigned by scene data, each of which may be missing. Awake
 * publishes the controller through the static instance and OnDestroy withdraws it. A numbered
 * request takes its clip from a table through ClipAt, then goes to the one-shot or the loop
 * player.
 */
#include "audio/AudioControl.h"

ENG_REGISTER(AudioControl, "AudioControl")

eng::Ref<AudioControl> AudioControl::instance;

namespace {

// An index outside the table and an empty entry both come out as null, so callers need a single
// test.
const eng::AudioClip* ClipAt(const std::vector<const eng::AudioClip*>& table, int n) {
  return n >= 0 && static_cast<size_t>(n) < table.size() ? table[n] : nullptr;
}

}  // namespace

void AudioControl::Reflect(eng::TypeBuilder<AudioControl>& t) {
  t.Field("BGM", &AudioControl::BGM).Field("PlaySound", &AudioControl::PlaySound);
  t.Field("PlayLoop", &AudioControl::PlayLoop).Field("BtnClick", &AudioControl::BtnClick);
  t.Field("SingleClips", &AudioControl::SingleClips).Field("LoopClips", &AudioControl::LoopClips);
  t.Method("Play", &AudioControl::Play).Method("PlayLoops", &AudioControl::PlayLoops);
  t.Method("PlayBtnClick", &AudioControl::PlayBtnClick).Method("StopLoop", &AudioControl::StopLoop);
  t.Method("StopAllSounds", &AudioControl::StopAllSounds);
  t.Method("BGVolumeControl", &AudioControl::BGVolumeControl);
  t.Method("SfxVolumeControl", &AudioControl::SfxVolumeControl);
}

// The latest controller to wake wins, which is why OnDestroy compares before it clears.
void AudioControl::Awake() { instance = this; }

void AudioControl::OnDestroy() {
  // The next scene's controller takes over at its creation; nobody may reach this one after.
  if (instance == this) instance = nullptr;
}

void AudioControl::Play(int n) {
  const eng::AudioClip* c = ClipAt(SingleClips, n);
  if (PlaySound && c) PlaySound->PlayOneShot(c);
}

void AudioControl::PlayLoops(int n) {
  const eng::AudioClip* c = ClipAt(LoopClips, n);
  if (!PlayLoop || !c) return;
  PlayLoop->Stop();  // Play() would resume a paused player instead of starting the new clip
  PlayLoop->clip = c;
  PlayLoop->Play();
}

void AudioControl::PlayBtnClick() {
  if (BtnClick) BtnClick->Play();
}

void AudioControl::StopLoop() {
  if (PlayLoop) PlayLoop->Stop();
}

void AudioControl::StopAllSounds() {}

void AudioControl::BGVolumeControl(float n) {
  if (BGM) BGM->setVolume(n);
}

// Sets one level for three players; BGM is left out, so the music keeps its own volume.
void AudioControl::SfxVolumeControl(float n) {
  for (eng::AudioSource* s : {PlaySound, PlayLoop, BtnClick})
    if (s) s->setVolume(n);
}
