/*
 * Loads a scene whose only object has StoredVolumes without an AudioManager, and expects a failed
 * load with a logged reason.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"

using audio_fixture::AudioWorld;

TEST(StoredVolumes, WithoutAnAudioManagerOnItsObjectIsAnAuthoringError) {
  AudioWorld a;
  a.w.AddScene("Loose", R"({"objects": [{"name": "Volumes", "components": [{"type": "StoredVolumes"}]}]})");
  EXPECT_FALSE(a.w.Load("Loose"));
  EXPECT_TRUE(a.w.Logged("Loose.json: Volumes: StoredVolumes: needs an AudioManager on its object"));
}
