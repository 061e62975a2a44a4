/*
 * Puts an AudioManager through its calls in a headless world and checks two things: the log of
 * what each player was told to do, and the state the players are left in. Each test builds its own
 * ManagerWorld, calls the manager directly and lets time pass with Step or Frames. The log tells a
 * start from a resume and counts repeats; the players tell what sounds now and at which position.
 * The step sizes are chosen against the clip lengths set in the fixture, so a changed length can
 * change what a test proves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "audio/AudioFixture.h"
#include "audio/AudioManager.h"
#include "platform/core/SceneManager.h"

using audio_fixture::AudioWorld;
using audio_fixture::kEffectPlayers;
using audio_fixture::kMusicPlayer;
using Kind = testing_world::AudioEvent::Kind;

namespace {

// "First" holds the manager; "Other" has no audio at all, so a test can leave the manager's scene
// and come back.
struct ManagerWorld : AudioWorld {
  ManagerWorld() {
    w.AddScene("First", R"({"objects": [)" + audio_fixture::ManagerObject() + "]}");
    w.AddScene("Other", R"({"objects": [{"name": "Nothing"}]})");
    // GoogleTest's ASSERT macros return from the function and so cannot stand in a constructor; a
    // failed load is noted here and the constructor goes on.
    EXPECT_TRUE(w.Load("First"));
    w.Frames(1);  // before the first frame: the manager takes `instance`
    am = AudioManager::instance;
  }
  AudioManager* am = nullptr;
};

}  // namespace

// The second load of "First" brings another object tagged "Audio". A count of one together with
// the unchanged instance shows that the newcomer went and the first manager stayed.
TEST(AudioManager, LoadingTheFirstSceneAgainKeepsOneManagerAndItsMusic) {
  ManagerWorld m;
  ASSERT_NE(m.am, nullptr);
  m.w.engine.scenes.LoadScene("Other");
  m.w.Step(1.0);
  m.w.engine.scenes.LoadScene("First");
  m.w.Step(1.0);

  EXPECT_EQ(m.w.engine.scenes.FindGameObjectsWithTag("Audio").size(), 1u);
  EXPECT_EQ(AudioManager::instance, m.am);
  // The newcomer's music player, authored to start by itself, never made a sound.
  EXPECT_EQ(m.rec.Count(kMusicPlayer, Kind::Play), 1);
  EXPECT_EQ(m.rec.Count(kMusicPlayer, Kind::Stop), 0);
  eng::AudioSource* bgm = m.Player(kMusicPlayer);
  EXPECT_TRUE(bgm->isPlaying());
  // About 2 s have passed, less than the 10 s of music_a, so the looping position has not wrapped
  // and can be compared with the engine's clock.
  EXPECT_NEAR(bgm->time(), m.w.engine.realtime, 1e-3);  // still the first start's playback
}

// The requests come at 0, 0, 0.3 and 0.6 s. The first sounds until 0.5 s, so the next two are
// dropped and the last one plays. They are not queued either, or the final count would exceed two.
TEST(AudioManager, PlayAtOnceDropsARequestWhileItsClipSounds) {
  ManagerWorld m;
  m.am->PlayAtOnce(2);
  m.am->PlayAtOnce(2);
  m.w.Step(0.3);
  m.am->PlayAtOnce(2);  // "pop" lasts 0.5 s
  EXPECT_EQ(m.rec.Count("AudioManager/special1", Kind::OneShot), 1);
  m.w.Step(0.3);
  m.am->PlayAtOnce(2);
  // Fatal on failure, because back() on an empty list would be undefined.
  ASSERT_EQ(m.rec.Count("AudioManager/special1", Kind::OneShot), 2);
  EXPECT_EQ(m.rec.Of("AudioManager/special1").back().clip, "pop");
}

// Unlike PlayAtOnce, the second request comes one frame into a 0.5 s clip and is still played.
TEST(AudioManager, PlayAtOnce1Overlaps) {
  ManagerWorld m;
  m.am->PlayAtOnce1(2);
  m.w.Frames(1);
  m.am->PlayAtOnce1(2);
  EXPECT_EQ(m.rec.Count("AudioManager/special2", Kind::OneShot), 2);
  EXPECT_TRUE(m.Player("AudioManager/special2")->isPlaying());
}

// The return value is the opposite of the mute flag: true means the music can be heard. Zero
// leaves the flag alone, and each call with 1 turns it over.
TEST(AudioManager, BGMControlFlipsOnlyForANonZeroArgument) {
  ManagerWorld m;
  eng::AudioSource* bgm = m.Player(kMusicPlayer);
  m.rec.Clear();
  EXPECT_TRUE(m.am->BGMControl(0));
  EXPECT_FALSE(bgm->mute());
  ASSERT_EQ(m.rec.Count(kMusicPlayer, Kind::Mute), 1);  // re-applied, unchanged
  EXPECT_EQ(m.rec.Of(kMusicPlayer).back().value, 0.0f);

  EXPECT_FALSE(m.am->BGMControl(1));
  EXPECT_TRUE(bgm->mute());
  EXPECT_TRUE(m.am->BGMControl(1));
  EXPECT_FALSE(bgm->mute());
  for (const char* p : kEffectPlayers) EXPECT_EQ(m.rec.Count(p, Kind::Mute), 0) << p;
}

// Sound settings reach all ten effect players and never the music.
struct SoundCase {
  const char* name;
  // Makes the change on the manager.
  std::function<void(AudioManager&)> act;
  // Tells whether one player shows the change: the mute flag in one case, zero volume without the
  // mute flag in the other.
  std::function<bool(const eng::AudioSource&)> silenced;
};
// Test names and failure messages show the case by its name.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class SoundSettings : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundSettings, ReachEveryEffectPlayerAndNotTheMusic) {
  ManagerWorld m;
  GetParam().act(*m.am);
  for (const char* p : kEffectPlayers) EXPECT_TRUE(GetParam().silenced(*m.Player(p))) << p;
  eng::AudioSource* bgm = m.Player(kMusicPlayer);
  EXPECT_FALSE(bgm->mute());
  // 0.8 is authored on the player while the manager's BGMvolume is 1, so a sound change that also
  // applied the music volume would show here.
  EXPECT_FLOAT_EQ(bgm->volume(), 0.8f);
  EXPECT_TRUE(bgm->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Manager, SoundSettings,
    ::testing::Values(SoundCase{"SoundControlOne", [](AudioManager& a) { EXPECT_FALSE(a.SoundControl(1)); },
                                [](const eng::AudioSource& s) { return s.mute(); }},
                      SoundCase{"SoundVolumeZero",
                                [](AudioManager& a) {
                                  a.soundVolume = 0;
                                  // Takes no argument: it hands the soundVolume field to the
                                  // players, so the field has to be set first.
                                  a.SoundVolumeControl();
                                },
                                [](const eng::AudioSource& s) { return s.volume() == 0.0f && !s.mute(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioManager, StopSoundsLeavesTheLoopAndTheMusic) {
  ManagerWorld m;
  m.am->PlayLoopSnd(0);
  m.am->PlayAtOnce(2);
  m.am->PlayAtOnce1(2);
  m.am->PlayParticle1Snd(0);
  m.am->PlayParticle2Snd(1);
  m.am->PlayBtnClickSnd(2);
  m.w.Frames(1);
  // One frame after the starts even the shortest clip, 0.1 s, is still sounding, so the silence
  // below comes from this call and not from clips running out.
  m.am->StopSounds();
  for (const char* p : {"AudioManager/btnClick", "AudioManager/particle1", "AudioManager/particle2",
                        "AudioManager/special1", "AudioManager/special2"})
    EXPECT_FALSE(m.Player(p)->isPlaying()) << p;
  m.w.Step(5.0);  // longer than the loop clip itself
  eng::AudioSource* loop = m.Player("AudioManager/loop");
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_TRUE(loop->loop());
  EXPECT_EQ(loop->clip->name, "ingredient_loop");
  EXPECT_TRUE(m.Player(kMusicPlayer)->isPlaying());
}

TEST(AudioManager, ChangeBGMStartsTheNewTrackFromItsBeginningAfterAPause) {
  ManagerWorld m;
  m.w.Step(2.0);
  m.am->PauseBGM();
  m.w.Step(1.0);
  m.am->ChangeBGM(1);
  eng::AudioSource* bgm = m.Player(kMusicPlayer);
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_EQ(bgm->clip->name, "music_b");
  // Read without a step in between, so the position is exactly zero; the old track was paused at
  // about 2 s.
  EXPECT_FLOAT_EQ(bgm->time(), 0.0f);
  EXPECT_TRUE(bgm->loop());
}

TEST(AudioManager, PlayBGMAfterPauseBGMResumesWhereTheMusicStopped) {
  ManagerWorld m;
  eng::AudioSource* bgm = m.Player(kMusicPlayer);
  m.w.Step(2.0);
  m.am->PauseBGM();
  const float pausedAt = bgm->time();
  EXPECT_FALSE(bgm->isPlaying());
  m.w.Step(1.0);
  EXPECT_FLOAT_EQ(bgm->time(), pausedAt);  // a paused track does not run on
  m.am->PlayBGM();
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_FLOAT_EQ(bgm->time(), pausedAt);
  m.w.Step(0.5);
  EXPECT_NEAR(bgm->time(), pausedAt + 0.5f, 1e-3);
  // Resumed, not started again: one start, then the pause and the resume.
  EXPECT_EQ(m.rec.Count(kMusicPlayer, Kind::Play), 1);
  EXPECT_EQ(m.rec.Count(kMusicPlayer, Kind::Pause), 1);
  EXPECT_EQ(m.rec.Count(kMusicPlayer, Kind::UnPause), 1);
  EXPECT_EQ(bgm->clip->name, "music_a");
}

// ChangeBGM with the track already on the player starts it over, whether it was playing or paused.
class ChangeToTheSameTrack : public ::testing::TestWithParam<bool> {};

// The parameter says whether the music is paused before the change. Both ways must give a second
// Play and no UnPause, which would carry on from 2 s.
TEST_P(ChangeToTheSameTrack, RestartsItFromItsBeginning) {
  const bool pausedFirst = GetParam();
  ManagerWorld m;
  eng::AudioSource* bgm = m.Player(kMusicPlayer);
  ASSERT_EQ(bgm->clip->name, "music_a");
  m.w.Step(2.0);
  if (pausedFirst) m.am->PauseBGM();
  m.am->ChangeBGM(0);
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_EQ(bgm->clip->name, "music_a");
  EXPECT_FLOAT_EQ(bgm->time(), 0.0f);
  EXPECT_TRUE(bgm->loop());
  EXPECT_EQ(m.rec.Count(kMusicPlayer, Kind::Play), 2);  // the authored start, then the restart
  EXPECT_EQ(m.rec.Count(kMusicPlayer, Kind::UnPause), 0);
  m.w.Step(1.0);
  // One second after the restart; a track that had merely gone on would be at about 3 s.
  EXPECT_NEAR(bgm->time(), 1.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(AudioManager, ChangeToTheSameTrack, ::testing::Values(false, true), [](const auto& info) {
  return info.param ? std::string("WhilePaused") : std::string("WhilePlaying");
});
