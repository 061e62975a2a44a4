#pragma once
// A recipe card's stars: one for every time that filling was cooked to the end, up to the
// number of stars the card holds, so a child sees without reading what they have made.
// The count is kept in the preferences under "Cooked" + the filling ("Cookedaloo").
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace eng {
class Prefs;
}

class CookedStars : public eng::Component {
  ENG_COMPONENT(CookedStars)
 public:
  std::string filling;              // "aloo", "chicken" or "paneer"
  std::vector<eng::WeakRef> stars;  // shown one by one as the count grows, hidden as authored

  /// The preference key of a filling's count.
  static std::string Key(const std::string& filling) { return "Cooked" + filling; }
  /// How often `filling` was cooked to the end (0 when never, or the stored value is bad).
  static int Count(const eng::Prefs& prefs, const std::string& filling);
  /// Counts one more finished `filling`.
  static void AddOne(eng::Prefs& prefs, const std::string& filling);

  void Start() override;

  static void Reflect(eng::TypeBuilder<CookedStars>& t) {
    t.Field("filling", &CookedStars::filling).Field("stars", &CookedStars::stars);
  }
};
