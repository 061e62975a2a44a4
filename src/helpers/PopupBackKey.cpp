/*
 * Update acts only when the popup's state differs from onTop_, so each opening registers once.
 */
#include "helpers/PopupBackKey.h"

#include "platform/scene/OnTop.h"

ENG_REGISTER(PopupBackKey, "PopupBackKey")

void PopupBackKey::Update() {
  const bool open = manager && manager->IsSettingsOpen();
  if (open == onTop_) return;
  onTop_ = open;
  if (open)
    eng::OnTop::AddCurrent(this, eng::OnTop::kPopup, [this] {
      if (ClickAs* c = closer) c->Click();
    });
  else
    eng::OnTop::RemoveCurrent(this);
}

// The registered handler captures this and must not outlive it.
void PopupBackKey::OnDestroy() { eng::OnTop::RemoveCurrent(this); }
