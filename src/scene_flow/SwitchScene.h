#pragma once
// Scene buttons call this to move to another scene by name after a short fixed delay, or
// to restart the scene they are in.
#include <string>

#include "platform/core/Reflection.h"

class SwitchScene : public eng::Component {
  ENG_COMPONENT(SwitchScene)
 public:
  /// Remembers `str` and loads it 0.3 s later (a later call within that time wins).
  void LoadLevel(std::string str);
  /// Reloads the active scene at once.
  void LoadCurrentScene();
  /// The ad-gated loads: the loading overlay shows a full-screen ad, then the same delayed load.
  void LoadLevelwithAd(std::string str);
  void LoadLevelwithRewardAd(std::string str);

  const std::string& LevelName() const { return levelName; }

  static void Reflect(eng::TypeBuilder<SwitchScene>& t) {
    t.Method("LoadLevel", &SwitchScene::LoadLevel).Method("LoadCurrentScene", &SwitchScene::LoadCurrentScene);
    t.Method("LoadLevelwithAd", &SwitchScene::LoadLevelwithAd);
    t.Method("LoadLevelwithRewardAd", &SwitchScene::LoadLevelwithRewardAd);
    t.Method("LoadScene", &SwitchScene::LoadScene);
  }

 private:
  /// Run only by the timed self-call "LoadScene": reads the name when it fires.
  void LoadScene();
  std::string levelName;
};
