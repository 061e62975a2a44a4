/*
 * Keeps one set of sound players alive across scene loads and turns numbered requests into
 * playback on them. Awake makes the object persistent or discards it as a duplicate, and Start
 * publishes the live one through instance. A request finds its clip with ClipAt, then either
 * replaces the player's clip through StartClip or is layered on top with PlayOneShot. Volume and
 * mute are separate: the volume methods push the two volume fields, the control methods push the
 * two on/off flags.
 */
#include "audio/AudioManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

ENG_REGISTER(AudioManager, "AudioManager")

eng::Ref<AudioManager> AudioManager::instance;

namespace {

// Indices come from scene data; one outside its table plays nothing.
const eng::AudioClip* ClipAt(const std::vector<const eng::AudioClip*>& table, int n) {
  return n >= 0 && static_cast<size_t>(n) < table.size() ? table[n] : nullptr;
}

// Play() resumes a paused player, so a player that gets a new clip is stopped first: the
// new clip always starts from its beginning.
void StartClip(eng::AudioSource* src, const eng::AudioClip* clip) {
  // Tested before Stop(), so a request with a bad index leaves the current sound running.
  if (!src || !clip) return;
  src->Stop();
  src->clip = clip;
  src->Play();
}

}  // namespace

void AudioManager::Reflect(eng::TypeBuilder<AudioManager>& t) {
  t.SurvivesSceneLoads();
  t.Field("bgmSrc", &AudioManager::bgmSrc).Field("btnClickSrc", &AudioManager::btnClickSrc);
  t.Field("settingClickSrc", &AudioManager::settingClickSrc).Field("revealSrc", &AudioManager::revealSrc);
  t.Field("dropSrc", &AudioManager::dropSrc).Field("levelFinishSrc", &AudioManager::levelFinishSrc);
  t.Field("particleSrc1", &AudioManager::particleSrc1).Field("particleSrc2", &AudioManager::particleSrc2);
  t.Field("specialSrc1", &AudioManager::specialSrc1).Field("specialSrc2", &AudioManager::specialSrc2);
  t.Field("LoopSnd", &AudioManager::LoopSnd);
  t.Field("BGMClips", &AudioManager::BGMClips).Field("clips", &AudioManager::clips);
  t.Field("particleClips", &AudioManager::particleClips).Field("curBGMId", &AudioManager::curBGMId);
  t.Field("BGMvolume", &AudioManager::BGMvolume).Field("soundVolume", &AudioManager::soundVolume);
  t.Method("BGMVolumeControl", &AudioManager::BGMVolumeControl);
  t.Method("SoundVolumeControl", &AudioManager::SoundVolumeControl);
  t.Method("VolumeControl", &AudioManager::VolumeControl).Method("ChangeBGM", &AudioManager::ChangeBGM);
  t.Method("PauseBGM", &AudioManager::PauseBGM).Method("PlayBGM", &AudioManager::PlayBGM);
  t.Method("PlayBtnClickSnd", &AudioManager::PlayBtnClickSnd).Method("PlayAtOnce", &AudioManager::PlayAtOnce);
  t.Method("PlayAtOnce1", &AudioManager::PlayAtOnce1);
  t.Method("PlayParticle1Snd", &AudioManager::PlayParticle1Snd);
  t.Method("PlayParticle2Snd", &AudioManager::PlayParticle2Snd);
  t.Method("StopSounds", &AudioManager::StopSounds).Method("PlayLoopSnd", &AudioManager::PlayLoopSnd);
  t.Method("StopLoopSnd", &AudioManager::StopLoopSnd).Method("StopPartSounds", &AudioManager::StopPartSounds);
  t.Method("BGMControl", &AudioManager::BGMControl).Method("SoundControl", &AudioManager::SoundControl);
}

// The sound group, always in this order; the music player is never part of it.
template <class Fn>
void AudioManager::ForEachSound(Fn fn) {
  // Players that the scene left unset are skipped, so callers can use the reference without a
  // test.
  for (eng::AudioSource* s : {btnClickSrc, settingClickSrc, dropSrc, revealSrc, levelFinishSrc, particleSrc1,
                              particleSrc2, specialSrc1, specialSrc2, LoopSnd})
    if (s) fn(*s);
}

void AudioManager::Awake() {
  // The limit is 2 because this object is counted too: the first manager finds 1 and stays, a
  // later copy finds 2 and goes.
  eng::SceneManager& scenes = eng::Engine::Current().scenes;
  scenes.DontDestroyOnLoad(gameObject);
  // A manager kept from an earlier scene is already tagged "Audio": then this copy goes,
  // before it ever plays, and the old one's music carries on.
  if (scenes.FindGameObjectsWithTag("Audio").size() >= 2) scenes.Destroy(gameObject);
}

// The reference is set here and not in Awake, where a copy about to be destroyed would overwrite
// the live manager's. Both flags start true, so the first non-zero BGMControl or SoundControl call
// mutes.
void AudioManager::Start() {
  instance = this;
  isBGMPlaying = true;
  isSoundPlaying = true;
}

void AudioManager::OnDestroy() {
  // Only at shutdown for the live one; nothing may keep calling a manager that is gone.
  if (instance == this) instance = nullptr;
}

void AudioManager::BGMVolumeControl() {
  if (bgmSrc) bgmSrc->setVolume(BGMvolume);
}

void AudioManager::SoundVolumeControl() {
  ForEachSound([this](eng::AudioSource& s) { s.setVolume(soundVolume); });
}

void AudioManager::VolumeControl() {
  BGMVolumeControl();
  SoundVolumeControl();
}

// A bad index changes neither the track nor the loop setting. curBGMId is not updated, so it does
// not tell which track is playing.
void AudioManager::ChangeBGM(int n) {
  const eng::AudioClip* c = ClipAt(BGMClips, n);
  if (!bgmSrc || !c) return;
  bgmSrc->setLoop(true);
  StartClip(bgmSrc, c);
}

void AudioManager::PauseBGM() {
  if (bgmSrc) bgmSrc->Pause();
}

void AudioManager::PlayBGM() {
  if (bgmSrc) bgmSrc->Play();
}

void AudioManager::PlayBtnClickSnd(int n) {
  if (btnClickSrc) btnClickSrc->PlayOneShot(ClipAt(clips, n));
}

// A request that arrives while the player is sounding is dropped, not queued.
void AudioManager::PlayAtOnce(int n) {
  if (specialSrc1 && !specialSrc1->isPlaying()) specialSrc1->PlayOneShot(ClipAt(clips, n));
}

void AudioManager::PlayAtOnce1(int n) {
  if (specialSrc2) specialSrc2->PlayOneShot(ClipAt(clips, n));
}

// Goes through StartClip, so a second request cuts the first one off instead of mixing with it.
void AudioManager::PlayParticle1Snd(int n) { StartClip(particleSrc1, ClipAt(particleClips, n)); }

void AudioManager::PlayParticle2Snd(int n) { StartClip(particleSrc2, ClipAt(particleClips, n)); }

// Music, loop, drop, reveal, level finish and settings click play on; the loop has its own
// StopLoopSnd.
void AudioManager::StopSounds() {
  for (eng::AudioSource* s : {btnClickSrc, particleSrc1, particleSrc2, specialSrc1, specialSrc2})
    if (s) s->Stop();
}

void AudioManager::PlayLoopSnd(int n) {
  // StartClip would also refuse a null clip, but the early return keeps a bad index from changing
  // the player's loop setting as well.
  const eng::AudioClip* c = ClipAt(clips, n);
  if (!LoopSnd || !c) return;
  StartClip(LoopSnd, c);
  LoopSnd->setLoop(true);
}

void AudioManager::StopLoopSnd() {
  if (LoopSnd) LoopSnd->Stop();
}

void AudioManager::StopPartSounds() {
  if (particleSrc2) particleSrc2->Stop();
}

// Zero reapplies the current state without changing it. From the starting state, BGMControl(1)
// mutes and returns false, BGMControl(0) still returns false, and another BGMControl(1) unmutes
// and returns true.
bool AudioManager::BGMControl(int n) {
  if (n != 0) isBGMPlaying = !isBGMPlaying;
  if (bgmSrc) bgmSrc->setMute(!isBGMPlaying);
  return isBGMPlaying;
}

bool AudioManager::SoundControl(int n) {
  if (n != 0) isSoundPlaying = !isSoundPlaying;
  // Only mute changes here, so unmuting brings each player back at the volume it had.
  ForEachSound([this](eng::AudioSource& s) { s.setMute(!isSoundPlaying); });
  return isSoundPlaying;
}
