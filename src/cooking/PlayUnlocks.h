#pragma once
// Unlocks earned by playing: each finished recipe opens the next still-locked treat of a
// fixed list, for good, under the very preference key a watched rewarded video sets, so
// either way opens the same thing and neither undoes the other.
#include <string>
#include <vector>

namespace eng {
class Prefs;
}

struct PlayUnlock {
  std::string key;  // the preference key the rewarded video sets
  // < 0: an int key, 1 once unlocked (any value but 0 counts as unlocked); >= 0: the place
  // of this treat's flag in a text of '0' and '1' flags under the key.
  int flag = -1;
};

class PlayUnlocks {
 public:
  /// Whether `u` is open already (by a video or by playing).
  static bool IsUnlocked(const eng::Prefs& prefs, const PlayUnlock& u);
  /// Opens `u` for good.
  static void Grant(eng::Prefs& prefs, const PlayUnlock& u);
  /// Opens the first still-locked treat of `order`; its index, or -1 when all are open.
  static int GrantNext(eng::Prefs& prefs, const std::vector<PlayUnlock>& order);
};
