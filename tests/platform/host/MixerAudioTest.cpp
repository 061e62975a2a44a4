// The players are heard through SDL_mixer (on SDL's dummy audio device here): a player
// gets its own channel, a one-shot another, mute silences both and unmute brings both back,
// stop and destruction halt both. Music is streamed, one piece at a time.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/host/MixerAudio.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

int SilentPlaying() {
  int n = 0;
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
    if (Mix_Playing(ch) && Mix_Volume(ch, -1) == 0) ++n;
  return n;
}

struct Heard : TestWorld {
  Heard() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    opened = mixer.Open(error);
    EXPECT_TRUE(opened) << error;
    engine.audio = &mixer;
    AddScene("S", R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "clip": "drum_loop", "loop": true}]},
      {"name": "Main", "components": [{"type": "AudioSource", "clip": "music_cheerful", "loop": true}]},
      {"name": "Soft", "components": [{"type": "AudioSource", "clip": "music_soft", "loop": true}]}]})");
    EXPECT_TRUE(Load("S"));
    source = Get("Music")->GetComponent<eng::AudioSource>();
    mainMusic = Get("Main")->GetComponent<eng::AudioSource>();
    softMusic = Get("Soft")->GetComponent<eng::AudioSource>();
  }
  ~Heard() {
    engine.scenes.DestroyAllNow();
    engine.audio = nullptr;
  }
  eng::MixerAudio mixer;
  bool opened = false;
  eng::AudioSource* source = nullptr;
  eng::AudioSource* mainMusic = nullptr;
  eng::AudioSource* softMusic = nullptr;
};

}  // namespace

TEST(MixerAudio, PlayersAndOneShotsSoundOnTheirOwnChannels) {
  Heard h;
  ASSERT_TRUE(h.opened);
  h.source->Play();
  EXPECT_EQ(Mix_Playing(-1), 1);
  h.source->PlayOneShot(h.engine.assets.FindClip("music_cheerful"), 0.5f);
  EXPECT_EQ(Mix_Playing(-1), 2);

  h.source->setMute(true);
  EXPECT_EQ(SilentPlaying(), 2);
  h.source->setMute(false);
  EXPECT_EQ(SilentPlaying(), 0);  // both heard again, the one-shot at its own half volume

  h.source->Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(MixerAudio, ADestroyedPlayerFallsSilent) {
  Heard h;
  ASSERT_TRUE(h.opened);
  h.source->Play();
  ASSERT_EQ(Mix_Playing(-1), 1);
  h.engine.scenes.Destroy(h.Get("Music"));
  h.Frames(1);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(MixerAudio, MusicStreamsAndAPausedPieceComesBackAfterAnotherOne) {
  Heard h;
  ASSERT_TRUE(h.opened);
  h.mainMusic->Play();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_Playing(-1), 0);  // no channel holds the whole piece in memory
  h.mainMusic->setVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  h.mainMusic->Pause();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  h.softMusic->Play();  // the kitchen's own music takes the stream
  EXPECT_EQ(Mix_PausedMusic(), 0);
  h.softMusic->Stop();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  h.mainMusic->Play();  // a paused player resumes where it was
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  h.engine.scenes.Destroy(h.Get("Main"));
  h.Frames(1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(MixerAudio, ALoopTurnedOnJustAfterTheStartKeepsLooping) {
  Heard h;
  ASSERT_TRUE(h.opened);
  h.source->clip = h.engine.assets.FindClip("click");  // 0.1 s
  h.source->setLoop(false);
  h.source->Play();
  h.source->setLoop(true);  // how the ingredient and mixing loops are started
  SDL_Delay(400);           // the dummy device plays in real time
  EXPECT_EQ(Mix_Playing(-1), 1);
  h.source->setLoop(false);
  h.source->Play();
  // A plain start plays once (give a busy machine's audio thread a few seconds).
  for (int waited = 0; Mix_Playing(-1) != 0 && waited < 3000; waited += 20) SDL_Delay(20);
  EXPECT_EQ(Mix_Playing(-1), 0);
}
