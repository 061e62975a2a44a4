#pragma once
// The back key closes the settings popup while it is open, before the exit panel hears the
// key: the popup is on top (platform/scene/OnTop.h). The key presses the popup's close button
// (`closer`), so the popup closes exactly as a tap would, and not while it is still
// coming in (then the key is used up and nothing happens).
#include "audio/SettingsManager.h"
#include "helpers/ClickAs.h"
#include "platform/core/Reflection.h"

class PopupBackKey : public eng::Component {
  ENG_COMPONENT(PopupBackKey)
 public:
  eng::Ref<SettingsManager> manager;
  eng::Ref<ClickAs> closer;

  void Update() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<PopupBackKey>& t) {
    t.Field("manager", &PopupBackKey::manager).Field("closer", &PopupBackKey::closer);
  }

 private:
  bool onTop_ = false;
};
