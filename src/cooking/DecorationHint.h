#pragma once
// The hint hand of the decoration table, which a child (and the autoplay) follows: while
// the shown category still has nothing on the plate it loops from the first open item slot
// to the plate; otherwise it pokes the button of the first category still to do, from a
// little below its middle (`pokeFrom`, one per category) onto it. It hides while an item is
// dragged or the no-video popup is up, and for good once the done button shows.
#include <vector>

#include "platform/core/Reflection.h"

class Decorations;

class DecorationHint : public eng::Component {
  ENG_COMPONENT(DecorationHint)
 public:
  eng::Ref<Decorations> step;
  eng::WeakRef hand;
  std::vector<eng::WeakRef> categoryButtons;  // by category
  std::vector<eng::WeakRef> pokeFrom;         // by category: where the poke starts
  float time = 1.2f;                          // seconds per run of the hand to the plate
  float pokeTime = 0.6f;                      // seconds per poke

  void Update() override;

  static void Reflect(eng::TypeBuilder<DecorationHint>& t);

 private:
  // What the hand shows now: nothing, a slot to the plate, or a poke at a category button.
  eng::WeakRef from_, to_;
  bool shown_ = false;
};
