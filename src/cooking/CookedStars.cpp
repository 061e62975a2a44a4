/*
 * Keeps a count per filling in the preferences and, when a card starts, shows that many stars from
 * the front: a count of 2 shows indices 0 and 1.
 */
#include "cooking/CookedStars.h"

#include <algorithm>
#include <climits>

#include "platform/core/Engine.h"
#include "platform/services/Prefs.h"

ENG_REGISTER(CookedStars, "CookedStars")

int CookedStars::Count(const eng::Prefs& prefs, const std::string& filling) {
  return std::max(0, prefs.GetInt(Key(filling), 0));
}

void CookedStars::AddOne(eng::Prefs& prefs, const std::string& filling) {
  const int n = Count(prefs, filling);
  // Stays at INT_MAX, where adding one would overflow.
  prefs.SetInt(Key(filling), n < INT_MAX ? n + 1 : n);
}

void CookedStars::Start() {
  const int n = Count(eng::Engine::Current().prefs, filling);
  for (size_t i = 0; i < stars.size(); ++i)
    if (eng::GameObject* star = stars[i].Get()) star->SetActive(static_cast<int>(i) < n);
}
