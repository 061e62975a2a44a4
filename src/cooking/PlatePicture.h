#pragma once
// One picture of a finished plate, redrawn from its album data: each layer object (the
// dip, the garnish, the drink, the plate, as in the celebration) takes the kept sprite or
// hides; the plate's broken-open samosa (`openPrefix` + filling) and the samosa beside it,
// bitten (`bitePrefix` + filling), show the filling (as authored when it is not known).
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

struct AlbumPlate;

class PlatePicture : public eng::Component {
  ENG_COMPONENT(PlatePicture)
 public:
  std::vector<eng::WeakRef> layers;  // Image each, in the album's layer order
  eng::WeakRef taste;                // the bitten samosa beside the plate (Image)
  eng::WeakRef open;                 // the broken-open samosa on the plate (Image)
  std::string bitePrefix = "samosa_bite_";
  std::string openPrefix = "samosa_open_";

  /// Redraws the picture from `plate`.
  void Show(const AlbumPlate& plate);

  static void Reflect(eng::TypeBuilder<PlatePicture>& t) {
    t.Field("layers", &PlatePicture::layers).Field("taste", &PlatePicture::taste);
    t.Field("open", &PlatePicture::open).Field("bitePrefix", &PlatePicture::bitePrefix);
    t.Field("openPrefix", &PlatePicture::openPrefix);
  }

 private:
  // Gives `target` the sprite `prefix` + filling, or its authored one (kept in `authored`).
  void ShowFilling(const eng::WeakRef& target, const std::string& prefix, const std::string& filling,
                   const eng::Sprite*& authored);
  const eng::Sprite* authoredTaste_ = nullptr;
  const eng::Sprite* authoredOpen_ = nullptr;
};
