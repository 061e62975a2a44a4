// Five launches in a row on one preference file, each a whole recipe played by the
// autoplay from the hints: the Menu's stars count up, the album keeps a page per plate, and
// each plate unlocks the next treat in the fixed order. Then a damaged album page: the
// album skips it with a log line and shows the rest, and the next plate keeps them all.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/Program.h"

using Json = nlohmann::json;
using testing_program::DumpedObject;
using testing_program::Samosa;

namespace {

Json ReadPrefs(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, false);
}

int Int(const Json& prefs, const std::string& key) { return prefs.contains(key) ? prefs[key]["int"].get<int>() : 0; }

std::vector<std::string> AlbumLines(const Json& prefs) {
  std::vector<std::string> lines;
  if (!prefs.contains("PlateAlbum")) return lines;
  std::istringstream in(prefs["PlateAlbum"]["text"].get<std::string>());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int StarsShown(const Json& dump, const std::string& card) {
  int n = 0;
  for (int i = 0; i < 5; ++i)
    n += DumpedObject(dump, "Canvas/" + card + "/Star" + std::to_string(i))["active"].get<bool>();
  return n;
}

}  // namespace

TEST(ComingBack, FiveLaunchesCountStarsKeepFivePagesAndUnlockFiveTreatsInOrder) {
  const auto dir = testing_program::Scratch("coming-back");
  const std::string prefs = (dir / "prefs.json").string();
  const int recipes[] = {1, 2, 3, 1, 1};
  const char* fillings[] = {"", "aloo", "chicken", "paneer"};
  // What each plate unlocks, in order: the mango chutney, the bell, the carrot, the
  // trumpet, the cup.
  const char* unlocked[] = {"REWARDDecoration3", "MusicKitchenRewards flag 0", "REWARDDecoration7",
                            "MusicKitchenRewards flag 1", "REWARDDecoration11"};
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE("launch " + std::to_string(run + 1));
    const auto r = Samosa("--headless --autoplay " + std::to_string(recipes[run]) + " --ads " +
                          (run % 2 ? "fail" : "fill") + " --prefs " + prefs);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(std::string("Recipe finished: ") + fillings[recipes[run]]), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string("Unlocked by playing: ") + unlocked[run] + "\n"), std::string::npos) << r.out;
    const Json stored = ReadPrefs(prefs);
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_EQ(AlbumLines(stored).size(), static_cast<size_t>(run + 1));
    EXPECT_EQ(AlbumLines(stored).back().rfind(std::string(fillings[recipes[run]]) + " ", 0), 0u)
        << AlbumLines(stored).back();
    // The Menu a child sees next: a star more on the card just cooked.
    const auto menu =
        Samosa("--headless --scene Menu --frames 2 --prefs " + prefs + " --dump " + (dir / "menu.json").string());
    ASSERT_EQ(menu.status, 0) << menu.out;
    std::ifstream in(dir / "menu.json");
    const Json dump = Json::parse(in, nullptr, false);
    const int aloo = run >= 4 ? 3 : run >= 3 ? 2 : 1;
    EXPECT_EQ(StarsShown(dump, "AlooCard"), aloo);
    EXPECT_EQ(StarsShown(dump, "ChickenCard"), run >= 1 ? 1 : 0);
    EXPECT_EQ(StarsShown(dump, "PaneerCard"), run >= 2 ? 1 : 0);
  }
  const Json stored = ReadPrefs(prefs);
  EXPECT_EQ(Int(stored, "Cookedaloo"), 3);
  EXPECT_EQ(Int(stored, "Cookedchicken"), 1);
  EXPECT_EQ(Int(stored, "Cookedpaneer"), 1);
  for (const char* key : {"REWARDDecoration3", "REWARDDecoration7", "REWARDDecoration11"})
    EXPECT_EQ(Int(stored, key), 1) << key;
  EXPECT_FALSE(stored.contains("REWARDDecoration15")) << "the gold plate is the sixth";
  EXPECT_EQ(stored["MusicKitchenRewards"]["text"], "11");

  // The music kitchen plays the bell and the trumpet that playing opened, with no video.
  const auto kitchen = Samosa("--headless --scene MusicKitchen --frames 2 --prefs " + prefs + " --dump " +
                              (dir / "kitchen.json").string());
  ASSERT_EQ(kitchen.status, 0) << kitchen.out;
  {
    std::ifstream in(dir / "kitchen.json");
    const Json dump = Json::parse(in, nullptr, false);
    EXPECT_FALSE(DumpedObject(dump, "Canvas/RewardBtn-0")["active"]) << "the bell's lock is gone";
    EXPECT_FALSE(DumpedObject(dump, "Canvas/RewardBtn-1")["active"]) << "the trumpet's lock is gone";
  }

  // A damaged page among the five: the album shows the other four and says which it skipped.
  Json damaged = stored;
  std::vector<std::string> lines = AlbumLines(stored);
  lines[2] = "chicken dip_mint ??? - plate";
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
  damaged["PlateAlbum"]["text"] = text;
  std::ofstream(prefs) << damaged.dump();
  const auto album =
      Samosa("--headless --scene Album --frames 2 --prefs " + prefs + " --dump " + (dir / "album.json").string());
  ASSERT_EQ(album.status, 0) << album.out;
  EXPECT_NE(album.out.find("Plate album: page 3 skipped (not a plain name: '???')"), std::string::npos) << album.out;
  std::ifstream in(dir / "album.json");
  const Json dump = Json::parse(in, nullptr, false);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(DumpedObject(dump, "Canvas/Pages/Page" + std::to_string(i))["active"], i < 4) << i;

  // The sixth plate: kept beside the four good ones; the gold plate comes out of the gift.
  const auto sixth = Samosa("--headless --autoplay 2 --ads fill --prefs " + prefs);
  ASSERT_EQ(sixth.status, 0) << sixth.out;
  EXPECT_NE(sixth.out.find("Unlocked by playing: REWARDDecoration15"), std::string::npos) << sixth.out;
  EXPECT_EQ(AlbumLines(ReadPrefs(prefs)).size(), 5u);
  std::filesystem::remove_all(dir);
}
