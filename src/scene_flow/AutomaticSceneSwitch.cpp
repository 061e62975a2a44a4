/*
 * Starts a coroutine that waits _waitTime seconds, one by default, and then loads the scene named
 * in _levelToLoad.
 */
#include "scene_flow/AutomaticSceneSwitch.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

ENG_REGISTER(AutomaticSceneSwitch, "AutomaticSceneSwitch")

void AutomaticSceneSwitch::Start() { StartCoroutine(InitGame()); }

eng::Routine AutomaticSceneSwitch::InitGame() {
  co_await eng::WaitForSeconds(_waitTime);
  eng::Engine::Current().scenes.LoadScene(_levelToLoad);
}
