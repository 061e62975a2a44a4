#pragma once
// One picture of a finished plate, redrawn from its album data: each layer object (the
// dip, the garnish, the drink, the plate, as in the celebration) takes the kept sprite or
// hides, and the samosa beside it shows the filling, bitten (`bitePrefix` + filling; the
// sprite as authored when the filling is not known).
#include <string>
#include <vector>

#include "platform/Reflection.h"

struct AlbumPlate;

class PlatePicture : public eng::Component {
  ENG_COMPONENT(PlatePicture)
 public:
  std::vector<eng::WeakRef> layers;  // Image each, in the album's layer order
  eng::WeakRef taste;                // the samosa showing the filling (Image)
  std::string bitePrefix = "samosa_bite_";

  /// Redraws the picture from `plate`.
  void Show(const AlbumPlate& plate);

  static void Reflect(eng::TypeBuilder<PlatePicture>& t) {
    t.Field("layers", &PlatePicture::layers).Field("taste", &PlatePicture::taste);
    t.Field("bitePrefix", &PlatePicture::bitePrefix);
  }

 private:
  const eng::Sprite* authoredTaste_ = nullptr;
  bool sawTaste_ = false;
};
