// The plate album as kept in the preferences: the newest plates first, never more than
// twelve, and a page that does not read is skipped with a log line without costing the
// others, also across a restart.
#include <gtest/gtest.h>

#include "cooking/AlbumPages.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "support/Program.h"
#include "support/TestWorld.h"

namespace {

// The empty third layer makes plates built here exercise the dash that stands for an empty name.
AlbumPlate Plate(const std::string& filling, const std::string& dip) {
  return {filling, {dip, "emoji_cucumber", "", "plate_gold"}};
}

// Shortens each page to its filling and first layer, keeping the order; at(0) throws for a page
// without layers.
std::vector<std::string> Dips(const std::vector<AlbumPlate>& pages) {
  std::vector<std::string> dips;
  for (const AlbumPlate& p : pages) dips.push_back(p.filling + ":" + p.layers.at(0));
  return dips;
}

}  // namespace

TEST(AlbumPages, KeepsTheTwelveNewestPlatesNewestFirstAcrossARestart) {
  testing_world::TestWorld w;  // the catalogue, so sprite names are checked
  const auto dir = testing_program::Scratch("album-pages");
  const std::string file = (dir / "prefs.json").string();
  {
    // The block ends this store's life before a second one opens the same file, so the pages read
    // below come from disk.
    eng::Prefs prefs;
    prefs.Open(file);
    const char* dips[] = {"dip_mint", "dip_mango", "dip_raita", "dip_tamarind"};
    // Plates count from 1, so i = 13 is plate 14: odd gives paneer, and 13 % 4 = 1 gives
    // dip_mango. The oldest one kept is i = 2, aloo with dip_raita.
    for (int i = 0; i < 14; ++i)
      AlbumPages::Add(prefs, Plate(i % 2 ? "paneer" : "aloo", dips[i % 4]), &w.engine.assets);
    ASSERT_TRUE(prefs.Flush());
  }
  eng::Prefs again;
  again.Open(file);
  const std::vector<AlbumPlate> pages = AlbumPages::Read(again, &w.engine.assets, 4);
  ASSERT_EQ(pages.size(), 12u) << "the two oldest went";
  EXPECT_EQ(Dips(pages).front(), "paneer:dip_mango") << "plate 14 first";
  EXPECT_EQ(Dips(pages).back(), "aloo:dip_raita") << "plate 3 last";
  EXPECT_EQ(pages[0].layers, (std::vector<std::string>{"dip_mango", "emoji_cucumber", "", "plate_gold"}))
      << "an empty layer stays empty";
  std::filesystem::remove_all(dir);
}

TEST(AlbumPages, APageThatDoesNotReadIsSkippedWithALogLineAndTheOthersStay) {
  testing_world::TestWorld w;
  struct Bad {
    const char* line;
    const char* why;
    bool kept = false;  // a page that reads, only not with this many layers, is kept for later
  };
  // Fields are split at single spaces, so two in a row yield an empty name. The last line holds a
  // filling and nine dashes, one layer over the limit.
  const Bad bad[] = {
      {"", "no plate layers"},
      {"aloo", "no plate layers"},
      {"Aloo dip_mint emoji_cucumber - plate", "not a plain name: 'Aloo'"},
      {"aloo dip_mint  - plate", "not a plain name: ''"},
      {"aloo dip_mint emoji_cucumber - ../plate", "not a plain name: '../plate'"},
      {"aloo dip_mint emoji_cucumber - plate_rainbow", "no sprite 'plate_rainbow'"},
      {"aloo dip_mint emoji_cucumber plate", "3 layers for 4", true},
      {"aloo - - - - - - - - -", "more than 8 layers"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.line);
    eng::Prefs prefs;
    // The stored text runs from oldest to newest, one page per line, while Read returns the newest
    // first. The bad line sits between two good ones, so losing either neighbour would show.
    prefs.SetString(AlbumPages::kKey,
                    std::string("aloo dip_mint - - plate\n") + b.line + "\nchicken - - emoji_tea plate_leaf");
    w.ClearLog();
    const std::vector<AlbumPlate> pages = AlbumPages::Read(prefs, &w.engine.assets, 4);
    EXPECT_EQ(Dips(pages), (std::vector<std::string>{"chicken:", "aloo:dip_mint"}));
    EXPECT_TRUE(w.Logged(std::string("Plate album: page 2 skipped (") + b.why + ")"))
        << testing::PrintToString(w.Log());
    // Keeping a new plate drops the bad page and keeps both good ones.
    AlbumPages::Add(prefs, Plate("paneer", "dip_raita"), &w.engine.assets);
    // The new plate goes at the end of the text. The three-layer page survives because Add is
    // given no layer count, whereas Read was asked for 4.
    EXPECT_EQ(prefs.GetString(AlbumPages::kKey),
              std::string("aloo dip_mint - - plate\n") + (b.kept ? b.line + std::string("\n") : "") +
                  "chicken - - emoji_tea plate_leaf\npaneer dip_raita emoji_cucumber - plate_gold");
  }
}

// The space in "aloo masala" would split it into filling "aloo" and a first layer "masala". A
// refused plate leaves the page already stored as it was.
TEST(AlbumPages, APlateThatWouldNotReadBackIsNotWritten) {
  testing_world::TestWorld w(false);
  eng::Prefs prefs;
  AlbumPages::Add(prefs, Plate("aloo", "dip_mint"), nullptr);
  AlbumPages::Add(prefs, Plate("aloo masala", "dip_mint"), nullptr);  // would read back as another plate
  AlbumPages::Add(prefs, Plate("aloo", "Dip_Mint"), nullptr);
  EXPECT_EQ(prefs.GetString(AlbumPages::kKey), "aloo dip_mint emoji_cucumber - plate_gold");
  EXPECT_TRUE(w.Logged("Plate album: plate not kept (a name that is not plain)")) << testing::PrintToString(w.Log());
  EXPECT_TRUE(w.Logged("Plate album: plate not kept (not a plain name: 'Dip_Mint')"))
      << testing::PrintToString(w.Log());
}

// The dash holds the place of each empty field, so the four layers do not shift when the line is
// read back.
TEST(AlbumPages, AnUnknownFillingIsWrittenAsADashAndReadBackEmpty) {
  eng::Prefs prefs;
  AlbumPages::Add(prefs, {"", {"", "", "", "plate"}}, nullptr);
  EXPECT_EQ(prefs.GetString(AlbumPages::kKey), "- - - - plate");
  const std::vector<AlbumPlate> pages = AlbumPages::Read(prefs, nullptr);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].filling, "");
  EXPECT_EQ(pages[0].layers.back(), "plate");
}
