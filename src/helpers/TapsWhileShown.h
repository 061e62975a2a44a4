#pragma once
// Lets its object (and what it holds) take taps only while `shownWith` is shown: the exit
// panel is tappable while its blocking layer is up, and not while it glides away after
// "stay", so a tap on the game under it goes to the game at once.
#include "platform/core/Reflection.h"

class TapsWhileShown : public eng::Component {
  ENG_COMPONENT(TapsWhileShown)
 public:
  eng::WeakRef shownWith;

  void Awake() override { Apply(); }
  void Update() override { Apply(); }

  static void Reflect(eng::TypeBuilder<TapsWhileShown>& t) { t.Field("shownWith", &TapsWhileShown::shownWith); }

 private:
  void Apply();
};
