#pragma once
// The first scene's switch: waits, then opens the home scene itself.
#include <string>

#include "platform/core/Reflection.h"

class AutomaticSceneSwitch : public eng::Component {
  ENG_COMPONENT(AutomaticSceneSwitch)
 public:
  void Start() override;

  static void Reflect(eng::TypeBuilder<AutomaticSceneSwitch>& t) {
    t.Field("_waitTime", &AutomaticSceneSwitch::_waitTime).Field("_levelToLoad", &AutomaticSceneSwitch::_levelToLoad);
  }

 private:
  eng::Routine InitGame();
  float _waitTime = 1.0f;
  std::string _levelToLoad = "Home";
};
