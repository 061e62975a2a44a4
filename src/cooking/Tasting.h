#pragma once
// The tasting at the end of the recipe: `biteDelay` seconds after the celebration starts, a
// samosa takes a bite (its sprite becomes `bitePrefix` + the chosen filling, so the child's
// own filling shows inside; `onBite`: the crunch and the crumbs), and `yumDelay` seconds
// later the happy face comes (`onYum`: the "mm-mmm"). A filling without a bitten sprite,
// or none chosen, bites into `fallbackFilling`.
#include <string>

#include "platform/core/Event.h"

class Tasting : public eng::Component {
  ENG_COMPONENT(Tasting)
 public:
  eng::WeakRef samosa;  // the samosa that is tasted (Image)
  eng::WeakRef face;    // the happy face, hidden until the bite is enjoyed
  std::string bitePrefix = "samosa_bite_";
  std::string fallbackFilling = "aloo";
  float biteDelay = 2.0f;  // seconds after the first frame
  float yumDelay = 0.45f;  // seconds after the bite
  eng::Event onBite;
  eng::Event onYum;

  /// Takes the bite.
  void Bite();
  /// Shows the happy face.
  void Yum();

  void Start() override;

  static void Reflect(eng::TypeBuilder<Tasting>& t) {
    t.Field("samosa", &Tasting::samosa).Field("face", &Tasting::face).Field("bitePrefix", &Tasting::bitePrefix);
    t.Field("fallbackFilling", &Tasting::fallbackFilling).Field("biteDelay", &Tasting::biteDelay, 0, 60);
    t.Field("yumDelay", &Tasting::yumDelay, 0, 60).Field("onBite", &Tasting::onBite).Field("onYum", &Tasting::onYum);
    t.Method("Bite", &Tasting::Bite).Method("Yum", &Tasting::Yum);
  }
};
