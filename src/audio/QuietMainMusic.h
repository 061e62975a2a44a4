#pragma once
// For a scene with its own music (the music kitchen): while the scene is loaded, the kept
// AudioManager's music is paused, and it carries on where it was when the scene goes.
#include "platform/core/Reflection.h"

class QuietMainMusic : public eng::Component {
  ENG_COMPONENT(QuietMainMusic)
 public:
  /// Pauses the main music if it is playing.
  void Start() override;
  /// Resumes it if this component paused it.
  void OnDestroy() override;

 private:
  bool pausedIt = false;
};
