#pragma once
// The grown-ups' lock on the settings popup: the controls that change later launches (music,
// sound, vibration, the tutorial) stay dimmed and shut until a grown-up holds the padlock
// (its HoldButton calls Unlock), and shut again whenever the popup closes. Home, menu and
// restart are not in `controls`: they stay the child's. A tap on a shut control, or a short
// press on the padlock, answers softly (the padlock wiggles, a click) and changes nothing.
#include <vector>

#include "audio/SettingsManager.h"
#include "platform/core/Reflection.h"

class SettingsLock : public eng::Component {
  ENG_COMPONENT(SettingsLock)
 public:
  eng::Ref<SettingsManager> manager;
  /// The controls kept shut.
  std::vector<eng::WeakRef> controls;
  /// The padlock (it wiggles) and its two looks: shut and open.
  eng::WeakRef padlock, shutLook, openLook;

  void Unlock();
  void Lock();
  /// The soft answer to a touch on something shut.
  void Nudge();
  bool Unlocked() const { return unlocked_; }

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<SettingsLock>& t);

 private:
  void Apply();
  bool unlocked_ = false;
  double wiggle_ = 0;  // seconds of wiggle left
};
