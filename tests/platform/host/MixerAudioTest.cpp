// The players are heard through SDL_mixer (on SDL's dummy audio device here): a player
// gets its own channel, a one-shot another, mute silences both and unmute brings both back,
// stop and destruction halt both.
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
    AddScene("S", R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "clip": "music_soft", "loop": true}]}]})");
    EXPECT_TRUE(Load("S"));
    source = Get("Music")->GetComponent<eng::AudioSource>();
  }
  ~Heard() {
    engine.scenes.DestroyAllNow();
    engine.audio = nullptr;
  }
  eng::MixerAudio mixer;
  bool opened = false;
  eng::AudioSource* source = nullptr;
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
