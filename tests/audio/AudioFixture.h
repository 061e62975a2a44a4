#pragma once
// Shared fixtures of the audio tests: short clips added in code, the audio manager object
// with its eleven players as children, and a world that records every player.
#include <string>

#include "platform/core/Assets.h"
#include "support/RecordingAudio.h"
#include "support/TestWorld.h"

namespace audio_fixture {

inline void AddClips(eng::Assets& a) {
  for (auto [name, seconds] : {std::pair{"music_a", 10.0f},
                               {"music_b", 12.0f},
                               {"click", 0.1f},
                               {"settings_click", 0.2f},
                               {"reveal", 2.0f},
                               {"drop", 0.4f},
                               {"level_finish", 2.4f},
                               {"ingredient_loop", 4.0f},
                               {"mixing_loop", 3.0f},
                               {"pop", 0.5f},
                               {"sparkle1", 0.7f},
                               {"sparkle2", 0.7f}})
    a.AddClip({name, "", seconds});
}

/// The manager as the first scene authors it: music on its own player, playing by itself;
/// "clips" index 0 ingredient loop, 1 mixing loop, 2 a one-shot.
inline std::string ManagerObject() {
  auto player = [](const char* name, const char* extra) {
    return std::string(R"({"name": ")") + name + R"(", "id": ")" + name +
           R"(", "components": [{"type": "AudioSource")" + extra + "}]}";
  };
  return std::string(R"({"name": "AudioManager", "tag": "Audio", "components": [{"type": "AudioManager",
      "bgmSrc": "@bgm", "btnClickSrc": "@btnClick", "settingClickSrc": "@settingClick", "revealSrc": "@reveal",
      "dropSrc": "@drop", "levelFinishSrc": "@levelFinish", "particleSrc1": "@particle1",
      "particleSrc2": "@particle2", "specialSrc1": "@special1", "specialSrc2": "@special2", "LoopSnd": "@loop",
      "BGMClips": ["music_a", "music_b"], "clips": ["ingredient_loop", "mixing_loop", "pop"],
      "particleClips": ["sparkle1", "sparkle2"], "BGMvolume": 1, "soundVolume": 1}], "children": [)") +
         player("bgm", R"(, "clip": "music_a", "loop": true, "playOnAwake": true, "volume": 0.8)") + ", " +
         player("btnClick", R"(, "clip": "click")") + ", " + player("settingClick", R"(, "clip": "settings_click")") +
         ", " + player("reveal", R"(, "clip": "reveal")") + ", " + player("drop", R"(, "clip": "drop")") + ", " +
         player("levelFinish", R"(, "clip": "level_finish")") + ", " + player("particle1", "") + ", " +
         player("particle2", "") + ", " + player("special1", "") + ", " + player("special2", "") + ", " +
         player("loop", "") + "]}";
}

/// Object paths of the ten effect players, in the sound group's order.
inline const char* const kEffectPlayers[] = {
    "AudioManager/btnClick",    "AudioManager/settingClick", "AudioManager/drop",      "AudioManager/reveal",
    "AudioManager/levelFinish", "AudioManager/particle1",    "AudioManager/particle2", "AudioManager/special1",
    "AudioManager/special2",    "AudioManager/loop"};
inline const char kMusicPlayer[] = "AudioManager/bgm";

/// A headless world whose players are recorded. The recorder is declared first so that it
/// outlives the engine, which still reports players going away when it shuts down.
struct AudioWorld {
  testing_world::RecordingAudio rec;
  testing_world::TestWorld w{false};
  AudioWorld() {
    w.engine.audio = &rec;
    AddClips(w.engine.assets);
  }
  eng::AudioSource* Player(const std::string& path) { return w.Get(path)->GetComponent<eng::AudioSource>(); }
};

}  // namespace audio_fixture
