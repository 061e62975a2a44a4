#pragma once
// The plate album: the child's last finished plates, newest first, each page redrawn from
// its kept data (AlbumPages). Pages without a plate hide; with no plate at all `emptyPage`
// shows instead. A tap on a page shows it full screen (`fullView`, drawn by `fullPicture`)
// with a little fanfare (`onFanfare`); a tap there closes it again.
#include <vector>

#include "cooking/AlbumPages.h"
#include "cooking/PlatePicture.h"
#include "platform/core/Event.h"

class PlateAlbum : public eng::Component {
  ENG_COMPONENT(PlateAlbum)
 public:
  std::vector<eng::Ref<PlatePicture>> pages;  // page i shows the i-th newest plate
  eng::Ref<PlatePicture> fullPicture;         // the page shown full screen
  eng::WeakRef fullView;                      // the full-screen view, hidden until a page is tapped
  eng::WeakRef emptyPage;                     // shown while the album has no plate
  eng::Event onFanfare;

  /// Shows page `n` (0: the newest) full screen; a page without a plate does nothing.
  void ShowPage(int n);
  /// Closes the full-screen view.
  void ClosePage();
  /// The plates shown, newest first.
  const std::vector<AlbumPlate>& Plates() const { return plates_; }

  void Start() override;

  static void Reflect(eng::TypeBuilder<PlateAlbum>& t) {
    t.Field("pages", &PlateAlbum::pages).Field("fullPicture", &PlateAlbum::fullPicture);
    t.Field("fullView", &PlateAlbum::fullView).Field("emptyPage", &PlateAlbum::emptyPage);
    t.Field("onFanfare", &PlateAlbum::onFanfare);
    t.Method("ShowPage", &PlateAlbum::ShowPage).Method("ClosePage", &PlateAlbum::ClosePage);
  }

 private:
  std::vector<AlbumPlate> plates_;
};
