#pragma once
// How often the house network lets an interstitial on screen, so that ads never crowd a
// child's play: none until `interstitialAfterRecipes` recipes were finished in this run
// (the game says when, RecipeFinished), then at most one per `interstitialGap` seconds of
// game time (settings.ads). A held-back interstitial stays loaded for the next chance; the
// game's own calls see nothing but an ad that did not open.
namespace eng {
struct AdNetworkSettings;
}

namespace eng::ads {

class AdFrequencyCap {
 public:
  /// The child finished a recipe (the happy ending came on).
  void RecipeFinished() { ++recipes_; }
  /// Whether an interstitial may show now (game time `now`, seconds).
  bool MayShowInterstitial(double now, const AdNetworkSettings& settings) const;
  /// An interstitial came on screen at `now`.
  void InterstitialShown(double now) { lastShown_ = now, shownAny_ = true; }
  int RecipesFinished() const { return recipes_; }

 private:
  int recipes_ = 0;
  bool shownAny_ = false;
  double lastShown_ = 0;
};

}  // namespace eng::ads
