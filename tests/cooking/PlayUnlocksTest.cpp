// Unlocks earned by playing open the next treat still locked, in the fixed order, under the
// same keys the rewarded videos set: a treat already opened by a video is passed over, and
// nothing a video stored is undone.
#include <gtest/gtest.h>

#include "cooking/PlayUnlocks.h"
#include "platform/services/Prefs.h"

namespace {
const std::vector<PlayUnlock> kOrder = {
    {"REWARDDecoration3", -1}, {"MusicKitchenRewards", 0}, {"REWARDDecoration7", -1}, {"MusicKitchenRewards", 1}};
}

TEST(PlayUnlocks, EachGrantOpensTheNextStillLockedTreatInOrder) {
  eng::Prefs prefs;
  std::vector<int> granted;
  for (int i = 0; i < 5; ++i) granted.push_back(PlayUnlocks::GrantNext(prefs, kOrder));
  EXPECT_EQ(granted, (std::vector<int>{0, 1, 2, 3, -1})) << "then everything is open";
  EXPECT_EQ(prefs.GetInt("REWARDDecoration3"), 1);
  EXPECT_EQ(prefs.GetInt("REWARDDecoration7"), 1);
  EXPECT_EQ(prefs.GetString("MusicKitchenRewards"), "11");
}

TEST(PlayUnlocks, TreatsAVideoOpenedArePassedOverAndTheVideosFlagsStay) {
  struct Case {
    const char* name;
    int decoration3;      // stored int, or -1 for none
    const char* kitchen;  // stored flag text
    int expect;           // index granted
    const char* kitchenAfter;
  };
  const Case cases[] = {
      {"nothing stored", -1, "", 0, ""},
      {"mango by video", 1, "", 1, "1"},
      {"any non-zero counts as open", 7, "00", 1, "10"},
      {"bell by video too", 1, "10", 2, "10"},
      {"trumpet only: the bell is next", 1, "01", 1, "11"},
      {"a zero is locked", 0, "00", 0, "00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Prefs prefs;
    if (c.decoration3 >= 0) prefs.SetInt("REWARDDecoration3", c.decoration3);
    if (*c.kitchen) prefs.SetString("MusicKitchenRewards", c.kitchen);
    EXPECT_EQ(PlayUnlocks::GrantNext(prefs, kOrder), c.expect);
    EXPECT_EQ(prefs.GetString("MusicKitchenRewards"), c.kitchenAfter);
    EXPECT_NE(prefs.GetInt("REWARDDecoration3", 0), 0) << "the first treat is open either way";
  }
}
