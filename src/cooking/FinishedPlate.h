#pragma once
// Carries the decorated plate to the happy ending. On the decoration table, Remember()
// (bound to the done button) notes each plate layer's look: shown or not, and its sprite.
// In the celebration, with `showRemembered` on, the same layers in the same order take that
// look before the first frame, so the child sees the plate they made, big; and `cheerDelay`
// seconds later `onCheer` is raised (the fanfare, the bursts of confetti). Nothing is
// stored: a celebration opened without a plate remembered shows its layers as authored.
#include <string>
#include <vector>

#include "platform/core/Event.h"

class FinishedPlate : public eng::Component {
  ENG_COMPONENT(FinishedPlate)
 public:
  std::vector<eng::WeakRef> layers;  // the plate and what sits on it (Image each)
  bool showRemembered = false;
  float cheerDelay = 0.4f;  // seconds after the first frame; the sounds are up by then
  eng::Event onCheer;

  /// Notes the look of every layer for the next celebration.
  void Remember();
  /// Raises onCheer.
  void Cheer();
  /// Whether a plate has been remembered in this run.
  static bool HasRemembered() { return !Remembered().empty(); }
  /// Forgets the remembered plate.
  static void Forget() { Remembered().clear(); }
  /// Counts the plates remembered in this run, so that a plate is kept in the album once
  /// however often its celebration is opened.
  static int Generation() { return generation_; }
  /// The remembered layers' sprite names, in layer order; "" for a layer not shown.
  static std::vector<std::string> RememberedSprites();

  void Start() override;

  static void Reflect(eng::TypeBuilder<FinishedPlate>& t) {
    t.Field("layers", &FinishedPlate::layers).Field("showRemembered", &FinishedPlate::showRemembered);
    t.Field("cheerDelay", &FinishedPlate::cheerDelay, 0, 60).Field("onCheer", &FinishedPlate::onCheer);
    t.Method("Remember", &FinishedPlate::Remember).Method("Cheer", &FinishedPlate::Cheer);
  }

 private:
  struct Look {
    bool shown = false;
    const eng::Sprite* sprite = nullptr;  // catalogue sprites live for the whole run
  };
  static std::vector<Look>& Remembered();
  static inline int generation_ = 0;
};
