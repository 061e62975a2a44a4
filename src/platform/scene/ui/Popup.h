#pragma once
// Marks an object as a popup over the game (a settings panel's dim layer, a question for a
// grown-up, a "no video" card): while it is shown, the game beneath waits. Things that
// would carry on under it — a pointing hand, an idle timer — ask AnyOpen.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

namespace eng {

class Popup : public Component {
  ENG_COMPONENT(Popup)
 public:
  WeakRef close;  // its close button, the way back to the game; may be empty

  /// Whether any marked popup of the current engine is shown now (active in the hierarchy),
  /// or anything else lies on top of the game (eng::OnTop: an ad, the parents' gate).
  static bool AnyOpen();
  /// The close button of the last-made open popup that has one, or nullptr.
  static GameObject* OpenClose();

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(TypeBuilder<Popup>& t) { t.Field("close", &Popup::close); }
};

/// The engine's list of popups; it has no per-frame work.
class PopupList : public FrameSystem {
 public:
  void Advance(double, double) override {}
  std::vector<Popup*> live;
};

}  // namespace eng
