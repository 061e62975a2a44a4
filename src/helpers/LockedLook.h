#pragma once
// An item that waits for an unlock (a music kitchen instrument behind a reward video) looks
// locked while it takes no input: dimmed, with its padlock shown. A tap on it then answers
// softly (`onLockedTap`: the "locked" sound) and does nothing else; unlocked, it looks and
// plays as authored.
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"
#include "platform/scene/ui/Image.h"

class LockedLook : public eng::Component {
  ENG_COMPONENT(LockedLook)
 public:
  /// The padlock shown over it while locked (optional).
  eng::WeakRef padlock;
  /// The soft answer to a tap while locked.
  eng::Event onLockedTap;

  /// Whether it waits for its unlock now (takes no input).
  bool Locked() const;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<LockedLook>& t) {
    t.Field("padlock", &LockedLook::padlock).Field("onLockedTap", &LockedLook::onLockedTap);
  }

 private:
  void Look(bool locked);
  eng::Color colour_{};
  bool shown_ = false, lockedLook_ = false;
};
