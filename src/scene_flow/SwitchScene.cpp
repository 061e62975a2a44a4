#include "scene_flow/SwitchScene.h"

#include "ads/LoadingScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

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

// The ad-gated loads: the overlay goes up and asks for a full-screen ad at once, the scene
// switches under it 0.3 s later (LoadLevel's delay), and the overlay comes down at 0.5 s.
// Without an overlay (a scene started on its own) the load simply goes on.
void SwitchScene::LoadLevelwithAd(std::string str) {
  if (LoadingScreen* overlay = LoadingScreen::Instance) overlay->LoadSceneWithAd();
  LoadLevel(std::move(str));
}

void SwitchScene::LoadLevelwithRewardAd(std::string str) {
  if (LoadingScreen* overlay = LoadingScreen::Instance) overlay->LoadSceneWithRewardAd();
  LoadLevel(std::move(str));
}
