/*
 * Passes the scene's banner choice on to the mediation handler, whose existing view is destroyed
 * when the scene wants no banner.
 */
#include "ads/BannerActivate.h"

#include "ads/Zuvo_MediationHandler.h"

ENG_REGISTER(BannerActivate, "BannerActivate")

void BannerActivate::BannerAds() {
  Zuvo_MediationHandler* handler = Zuvo_MediationHandler::Instance;
  if (!handler) return;
  if (AdShow)
    handler->RequestBanner(position == BannerPosition::Bottom ? "BOTTOM" : "TOP");
  else if (handler->bannerView)
    handler->bannerView->Destroy();
}
