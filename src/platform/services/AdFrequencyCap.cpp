/*
 * Decides whether an interstitial may show, from recipes finished and time since the last one.
 */
#include "platform/services/AdFrequencyCap.h"

#include "platform/services/Settings.h"

namespace eng::ads {

bool AdFrequencyCap::MayShowInterstitial(double now, const AdNetworkSettings& s) const {
  if (recipes_ < s.interstitialAfterRecipes) return false;
  // The first one needs no gap; the tiny slack absorbs rounding in the subtraction.
  return !shownAny_ || now - lastShown_ + 1e-9 >= s.interstitialGap;
}

}  // namespace eng::ads
