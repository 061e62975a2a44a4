#pragma once
// A pale samosa frying in the kadai: put on the raw look laid over the golden one. From the
// frame it is first shown it fades out over `seconds`, so the samosa beneath turns golden,
// with the sizzle on the scene's loop channel; then it hides itself and raises onGolden.
#include "platform/core/Event.h"

class FryGolden : public eng::Component {
  ENG_COMPONENT(FryGolden)
 public:
  float seconds = 2.0f;
  eng::Event onGolden;

  void Start() override;
  void Update() override;

  /// How far the frying has gone, 0 (pale) to 1 (golden).
  float Done() const;

  static void Reflect(eng::TypeBuilder<FryGolden>& t);

 private:
  double startedAt_ = 0;
};
