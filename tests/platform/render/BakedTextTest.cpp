// Text from baked glyph pages: a fixture face of two glyphs ('A' with ink, ' ' without) at
// two sizes, laid out and scaled the way the browser build draws its labels and titles.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/BakedText.h"

namespace {

namespace fs = std::filesystem;

// Size 10: 'A' is 8x10 ink, advance 10; ' ' advances 5. Size 20: everything doubled.
// A third glyph 'B' claims a rectangle beyond its page and must be left out.
class BakedTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("baked_text_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 255));
    SDL_Rect small{0, 0, 8, 10}, big{8, 0, 16, 20};
    SDL_FillRect(page, &small, SDL_MapRGBA(page->format, 255, 255, 255, 255));
    SDL_FillRect(page, &big, SDL_MapRGBA(page->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(page, (dir_ / "glyphs0.png").c_str()), 0);
    SDL_FreeSurface(page);
    std::ofstream(dir_ / "glyphs.json") << R"({"pages": ["glyphs0.png"], "faces": {
      "label": {
        "10": {"height": 12, "lineSkip": 14, "glyphs": {"65": [0, 0, 0, 8, 10, 1, 1, 10], "32": [0, 0, 0, 0, 0, 0, 0, 5],
                                                       "66": [0, 30, 30, 8, 10, 0, 0, 10]}},
        "20": {"height": 24, "lineSkip": 28, "glyphs": {"65": [0, 8, 0, 16, 20, 2, 2, 20], "32": [0, 0, 0, 0, 0, 0, 0, 10]}}
      }}})";
    ASSERT_TRUE(text_.Load(dir_.string()));
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Size {
    int w, h;
  };
  Size Render(const char* s, int size, int wrap = 0, int align = 1) {
    SDL_Surface* out = text_.Render(s, eng::BakedText::Face::Label, size, SDL_Color{255, 0, 0, 255}, wrap, align);
    if (!out) return {0, 0};
    const Size r{out->w, out->h};
    SDL_FreeSurface(out);
    return r;
  }
  Uint8 AlphaAt(const char* s, int x, int y, int wrap, int align) {
    SDL_Surface* out = text_.Render(s, eng::BakedText::Face::Label, 10, SDL_Color{255, 0, 0, 255}, wrap, align);
    const Uint8 a = static_cast<const Uint8*>(out->pixels)[y * out->pitch + x * 4 + 3];
    SDL_FreeSurface(out);
    return a;
  }

  fs::path dir_;
  eng::BakedText text_;
};

TEST_F(BakedTextTest, LaysLinesOutByAdvanceAndLineSkip) {
  struct Case {
    const char* text;
    int size, wrap;
    Size want;
  } cases[] = {
      {"A", 10, 0, {10, 12}},                                  // one advance; the ink (1 + 8) stays inside it
      {"AA", 10, 0, {20, 12}},     {"AA A", 10, 0, {35, 12}},  // a space advances 5
      {"A\nAA", 10, 0, {20, 26}},                              // a new line: one more line skip
      {"AA AA", 10, 25, {20, 26}},                             // too wide for 25 px: broken at the space
      {"AA AA", 10, 45, {45, 12}},                             // fits
      {"AAAA", 10, 15, {40, 12}},                              // one word wider than the width stays whole
      {"A", 20, 0, {20, 24}},                                  // the bigger baked size
      {"A", 15, 0, {15, 18}},                                  // drawn at 20 and scaled by 0.75
      {"A", 40, 0, {40, 48}},                                  // above the largest: the largest, scaled up
  };
  for (const Case& c : cases) {
    const Size got = Render(c.text, c.size, c.wrap);
    EXPECT_EQ(got.w, c.want.w) << c.text << " at " << c.size << " wrapped at " << c.wrap;
    EXPECT_EQ(got.h, c.want.h) << c.text << " at " << c.size << " wrapped at " << c.wrap;
  }
}

TEST_F(BakedTextTest, AlignsEachLineAndInksInTheTextColour) {
  // "AA\nA": the short second line sits left, centred or right in the 20 px box.
  EXPECT_EQ(AlphaAt("AA\nA", 2, 14 + 5, 0, 0), 255);  // left: its ink starts at x = 1
  EXPECT_EQ(AlphaAt("AA\nA", 12, 14 + 5, 0, 0), 0);
  EXPECT_EQ(AlphaAt("AA\nA", 7, 14 + 5, 0, 1), 255);  // centred: starts at 5 + 1
  EXPECT_EQ(AlphaAt("AA\nA", 2, 14 + 5, 0, 1), 0);
  EXPECT_EQ(AlphaAt("AA\nA", 12, 14 + 5, 0, 2), 255);  // right: starts at 10 + 1
  SDL_Surface* out = text_.Render("A", eng::BakedText::Face::Label, 10, SDL_Color{255, 0, 0, 255}, 0, 0);
  const Uint32 px = static_cast<const Uint32*>(out->pixels)[5 * out->pitch / 4 + 4];
  EXPECT_EQ(px, 0xFFFF0000u);  // opaque red where the glyph is
  SDL_FreeSurface(out);
}

TEST_F(BakedTextTest, LeavesOutWhatItCannotDraw) {
  EXPECT_EQ(Render("", 10).w, 0);   // nothing to draw: no surface
  EXPECT_EQ(Render("B", 10).w, 1);  // its rectangle is off the page: no ink, no advance
  EXPECT_EQ(Render("A\xE2\x82\xAC"
                   "A",
                   10)
                .w,
            20);  // a character that was not baked takes no room
  SDL_Surface* none = text_.Render("A", eng::BakedText::Face::Title, 10, SDL_Color{}, 0, 1);
  EXPECT_EQ(none, nullptr);  // a face the pages do not have
}

TEST(BakedTextLoad, AMissingOrBrokenIndexSaysSoAndDrawsNothing) {
  std::vector<std::string> lines;
  eng::Log::SetSink([&](const std::string& l) { lines.push_back(l); });
  const fs::path dir = fs::temp_directory_path() / ("baked_text_bad_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  eng::BakedText missing;
  EXPECT_FALSE(missing.Load(dir.string()));
  std::ofstream(dir / "glyphs.json") << R"({"pages": ["nowhere.png"], "faces": {}})";
  eng::BakedText noPage;
  EXPECT_FALSE(noPage.Load(dir.string()));
  eng::Log::ResetSink();
  fs::remove_all(dir);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("glyphs.json"), std::string::npos);
  EXPECT_NE(lines[1].find("nowhere.png"), std::string::npos);
  EXPECT_FALSE(missing.Loaded());
  EXPECT_EQ(missing.Render("A", eng::BakedText::Face::Label, 10, SDL_Color{}, 0, 1), nullptr);
}

}  // namespace
