/*
 * Reads the kept plates once in Start, draws one per page and toggles the full-screen view.
 * ShowPage indexes the list Start filled, so before Start it does nothing, and plates kept later
 * do not appear.
 */
#include "cooking/PlateAlbum.h"

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/services/Prefs.h"

ENG_REGISTER(PlateAlbum, "PlateAlbum")

void PlateAlbum::Start() {
  eng::Engine& engine = eng::Engine::Current();
  // Every page must fit the pictures' layers; the full-screen one has the same.
  const size_t layerCount = fullPicture ? fullPicture->layers.size() : 0;
  plates_ = AlbumPages::Read(engine.prefs, &engine.assets, layerCount);
  for (size_t i = 0; i < pages.size(); ++i) {
    PlatePicture* page = pages[i];
    if (!page) continue;
    // With 3 plates and 5 pages, pages 0 to 2 are drawn and 3 and 4 are hidden.
    page->gameObject->SetActive(i < plates_.size());
    if (i < plates_.size()) page->Show(plates_[i]);
  }
  if (eng::GameObject* e = emptyPage.Get()) e->SetActive(plates_.empty());
  if (eng::GameObject* v = fullView.Get()) v->SetActive(false);
}

void PlateAlbum::ShowPage(int n) {
  if (n < 0 || static_cast<size_t>(n) >= plates_.size()) return;
  if (PlatePicture* full = fullPicture) full->Show(plates_[n]);
  if (eng::GameObject* v = fullView.Get()) v->SetActive(true);
  onFanfare.Invoke();
}

void PlateAlbum::ClosePage() {
  if (eng::GameObject* v = fullView.Get()) v->SetActive(false);
}
