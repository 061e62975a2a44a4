#pragma once
// Brings the hint hand back to a child who is not getting on: once the step has made no
// progress for `idleSeconds` while the hand is hidden, it loops the hand from the first of
// `items` still waiting (shown and accepting drags) to `target`, `time` seconds a run.
// Progress is the step showing the hand itself or another item coming up; taps and drags
// that change nothing do not count, so a child who keeps tapping still sees the hand (it
// comes as soon as the finger is lifted and the item rests at its place). Under a popup the clock stands still, and a
// hand the popup paused comes back when it closes (see TutorialHandSystem). The step's own hand calls stay as they are:
// the step hides the hand at the next drag as always. With the mini-tutorial off the tutorial hand keeps it hidden
// anyway.
#include <vector>

#include "platform/core/Reflection.h"

class IdleHint : public eng::Component {
  ENG_COMPONENT(IdleHint)
 public:
  eng::WeakRef hand;
  std::vector<eng::WeakRef> items;
  eng::WeakRef target;
  float idleSeconds = 4.0f;
  float time = 1.0f;  // seconds per run of the hand

  void Start() override;
  void Update() override;

  /// Seconds without progress so far (0 while the hand shows).
  double IdleFor() const { return idle_; }

  static void Reflect(eng::TypeBuilder<IdleHint>& t) {
    t.Field("hand", &IdleHint::hand).Field("items", &IdleHint::items).Field("target", &IdleHint::target);
    t.Field("idleSeconds", &IdleHint::idleSeconds, 0.5, 600).Field("time", &IdleHint::time, 0.1, 60);
  }

 private:
  /// The first of `items` shown and accepting drags, or nullptr.
  eng::GameObject* Waiting() const;

  double idle_ = 0;
  double lastTime_ = 0;
  const eng::GameObject* waiting_ = nullptr;  // the item waiting when last looked
};
