/*
 * Waits _waitTime seconds after Start, then asks the SwitchScene on its own object to load
 * _levelToLoad, or does nothing if there is none.
 */
#include "scene_flow/house_ads/AutomaticSceneSwitch.h"

#include "scene_flow/SwitchScene.h"

namespace Vantrel::HouseAds::Api {

ENG_REGISTER(AutomaticSceneSwitch, "Vantrel.HouseAds.Api.AutomaticSceneSwitch")

void AutomaticSceneSwitch::Reflect(eng::TypeBuilder<AutomaticSceneSwitch>& t) {
  t.Field("_waitTime", &AutomaticSceneSwitch::_waitTime).Field("_levelToLoad", &AutomaticSceneSwitch::_levelToLoad);
  t.Requires<SwitchScene>();
}

void AutomaticSceneSwitch::Start() { StartCoroutine(StartRoutine()); }

void AutomaticSceneSwitch::GetSwitchScene() {
  // Both Reset and the routine come here, so a reference already found is kept.
  if (!_switchScene) _switchScene = gameObject->GetComponent<SwitchScene>();
}

eng::Routine AutomaticSceneSwitch::StartRoutine() {
  co_await eng::WaitForSeconds(_waitTime);
  GetSwitchScene();
  if (_switchScene) _switchScene->LoadLevel(_levelToLoad);
}

}  // namespace Vantrel::HouseAds::Api
