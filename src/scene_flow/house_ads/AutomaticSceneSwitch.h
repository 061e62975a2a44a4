#pragma once
// The house-ads variant of the first scene's switch: after its wait it hands the load to
// the SwitchScene on its own object (which adds its own 0.3 s). Scene data that adds this
// switch to an object also adds a SwitchScene there when none is authored.
#include <string>

#include "platform/core/Reflection.h"

class SwitchScene;

namespace Vantrel::HouseAds::Api {

class AutomaticSceneSwitch : public eng::Component {
  ENG_COMPONENT(AutomaticSceneSwitch)
 public:
  void Start() override;
  /// The editor's add/reset hook; the running game never calls it.
  void Reset() { GetSwitchScene(); }

  static void Reflect(eng::TypeBuilder<AutomaticSceneSwitch>& t);

 private:
  eng::Routine StartRoutine();
  void GetSwitchScene();
  float _waitTime = 1.0f;
  std::string _levelToLoad = "Home";
  eng::Ref<SwitchScene> _switchScene;  // not saved with the scene: found on first need
};

}  // namespace Vantrel::HouseAds::Api
