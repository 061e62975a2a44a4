#include "cooking/PlayUnlocks.h"

#include "platform/services/Prefs.h"

bool PlayUnlocks::IsUnlocked(const eng::Prefs& prefs, const PlayUnlock& u) {
  if (u.flag < 0) return prefs.GetInt(u.key, 0) != 0;
  const std::string flags = prefs.GetString(u.key, "");
  return static_cast<size_t>(u.flag) < flags.size() && flags[u.flag] == '1';
}

void PlayUnlocks::Grant(eng::Prefs& prefs, const PlayUnlock& u) {
  if (u.flag < 0) return prefs.SetInt(u.key, 1);
  std::string flags = prefs.GetString(u.key, "");
  // Flags of the others stay as they are; missing ones read as locked, as the video's own
  // default text has them.
  if (flags.size() <= static_cast<size_t>(u.flag)) flags.resize(u.flag + 1, '0');
  flags[u.flag] = '1';
  prefs.SetString(u.key, flags);
}

int PlayUnlocks::GrantNext(eng::Prefs& prefs, const std::vector<PlayUnlock>& order) {
  for (size_t i = 0; i < order.size(); ++i)
    if (!IsUnlocked(prefs, order[i])) {
      Grant(prefs, order[i]);
      return static_cast<int>(i);
    }
  return -1;
}
