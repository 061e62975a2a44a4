#pragma once
// The back-key exit panel: the phone's back key (Escape, 27) brings the panel in over
// whatever scene is playing; its buttons take it out again or quit. Made in the first scene,
// it survives every load, and a later copy (counted by the tag "GameController") removes
// itself, so the key opens one panel only.
#include "platform/core/Reflection.h"

class ExitPanel : public eng::Component {
  ENG_COMPONENT(ExitPanel)
 public:
  /// The panel; its animator has the states "movein" and "moveout".
  eng::WeakRef Panel;
  /// The layer that blocks the scene while the panel is open.
  eng::WeakRef BlockPanel;

  /// Shows the blocking layer and brings the panel in; the open flag stays as it was.
  void PanelIn();
  /// Clears the open flag, hides the blocking layer and takes the panel out (it stays active
  /// while "moveout" plays).
  void ClosePanel();
  /// Quits the game at once, preferences written first.
  void ExitApplication();

  /// Whether the back key opened the panel and no ClosePanel has run since.
  bool IsPanelIn() const { return isPanelIn; }

  void Awake() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<ExitPanel>& t);

 private:
  void ShowPanel();
  bool isPanelIn = false;
};
