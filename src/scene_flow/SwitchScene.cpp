#include "scene_flow/SwitchScene.h"

#include "platform/Engine.h"

ENG_REGISTER(SwitchScene, "SwitchScene")

void SwitchScene::LoadLevel(std::string str) {
  levelName = std::move(str);
  Invoke("LoadScene", 0.3f);
}

void SwitchScene::LoadScene() { eng::Engine::Current().scenes.LoadScene(levelName); }

void SwitchScene::LoadCurrentScene() {
  eng::SceneManager& scenes = eng::Engine::Current().scenes;
  scenes.LoadScene(scenes.ActiveName());
}

// Until the loading overlay and its ads exist, the ad-gated loads keep their contract of a
// stored name and the same delayed load.
void SwitchScene::LoadLevelwithAd(std::string str) { LoadLevel(std::move(str)); }

void SwitchScene::LoadLevelwithRewardAd(std::string str) { LoadLevel(std::move(str)); }
