#pragma once
// Keeps the hint hand it sits on hidden while the player has the mini-tutorial switched off
// in the settings popup ("MiniTutor" other than 1, the way the popup's toggle shows it).
// Whatever shows the hand during a frame (a step offering the next item, a timed call, a
// tween callback), it is stopped and hidden again before the frame is drawn; switching the
// tutorial off hides a hand that is running. With the tutorial on the steps' own hints run
// as authored, except under a popup (eng::Popup): there the hand is paused out of sight,
// its loop still running, and comes back as it was when the popup closes.
//
// No setting leaves a child without help for good: with the tutorial off, a child who has
// not touched the screen for kPatientHelp seconds sees the hand again (the step's own, or
// the idle hint's), until the next touch.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

class TutorialHand : public eng::Component {
  ENG_COMPONENT(TutorialHand)
 public:
  /// Whether the mini-tutorial is on: stored "MiniTutor" (1 when nothing is stored) is 1.
  static bool TutorialOn();

  void Awake() override;
  void OnDestroy() override;

  bool pausedByPopup = false;  // hidden by an open popup, to be shown again when it closes
};

/// The pass that hides the hands: after tweens, animation and particles (whose callbacks may
/// show a hand), before the GUI pass and drawing.
class TutorialHandSystem : public eng::FrameSystem {
 public:
  /// Seconds without a touch after which the hand shows even with the tutorial off.
  static constexpr double kPatientHelp = 10.0;
  void Advance(double dt, double realDt) override;
  int Order() const override { return 100; }
  /// Whether `hand` is a tutorial hand that a popup keeps out of sight now.
  static bool Paused(const eng::GameObject* hand);
  std::vector<TutorialHand*> hands;

 private:
  double lastTouch_ = 0;  // game time the pointer was last down
};
