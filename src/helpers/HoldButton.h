#pragma once
// A button that acts only when held: the pointer must stay down on it for `holdSeconds`
// (real time) while `ring` fills round it, and then `onHeld` runs once. A tap, a drag across
// it or a press that slides off does nothing lasting: the ring empties again and `onTap`
// runs (a soft sound, a wiggle), so the touch still answers. A child who means it holds on;
// one who pokes by chance never gets through, and neither does any quick tap.
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"
#include "platform/scene/ui/Image.h"

class HoldButton : public eng::Component {
  ENG_COMPONENT(HoldButton)
 public:
  /// Seconds the pointer must stay down on the button.
  float holdSeconds = 1.0f;
  /// The filling ring (a radial-fill image), optional; hidden while nobody holds.
  eng::Ref<eng::Image> ring;
  /// Runs once the hold is complete.
  eng::Event onHeld;
  /// Runs when a press ends before the hold is complete.
  eng::Event onTap;

  /// How far the hold has come, 0 to 1.
  float Progress() const;
  /// The button is being held now.
  bool Holding() const { return holding_; }

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<HoldButton>& t);

 private:
  bool Under(eng::Vec2 screen) const;
  void ShowRing();
  bool holding_ = false;
  double held_ = 0;
};
