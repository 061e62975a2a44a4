// Rendered texts: with background rendering on, a text over the frame's budget is rendered
// off the frame and shows, once ready, exactly as the direct rendering; one within the
// budget is rendered at once; a longer or bigger text is expected to take longer.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/render/TextCache.h"

namespace {

struct Texts : testing::Test {
  Texts() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
  }
  ~Texts() override {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
};

std::vector<uint8_t> Pixels(const eng::TextTexture& t) {
  std::vector<uint8_t> out;
  if (!t.pixels) return out;
  for (int y = 0; y < t.pixels->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(t.pixels->pixels) + y * t.pixels->pitch;
    out.insert(out.end(), row, row + t.pixels->w * 4);
  }
  return out;
}

eng::TextLook Label() {
  eng::TextLook look;
  look.pixelSize = 28;
  look.color = {0.2f, 0.1f, 0.05f, 1};
  look.wrapWidth = 120;
  look.align = 0;
  return look;
}

eng::TextLook Title() {
  eng::TextLook look;
  look.pixelSize = 40;
  look.title = true;
  look.color = {1, 0.8f, 0.2f, 1};
  look.outline = {0.4f, 0.2f, 0.05f, 1};
  return look;
}

TEST_F(Texts, OverBudgetATextShowsWhenReadyAsTheDirectRendering) {
  if (eng::TextCache::FindFont(false).empty()) GTEST_SKIP() << "no font on this machine";
  struct Case {
    const char* text;
    eng::TextLook look;
    bool sceneStart;
  };
  for (const Case& c : {Case{"Aloo and peas, wrapped over lines", Label(), false},
                        Case{"Samosa Kitchen", Title(), true}, Case{"Chicken", Label(), true}}) {
    eng::TextCache direct(sdl, true);
    const eng::TextTexture want = direct.Get(c.text, c.look);
    ASSERT_TRUE(want.texture) << c.text;

    eng::TextCache texts(sdl, true);
    texts.SetBackground(true, 0);  // no time at all in the frame
    if (c.sceneStart) texts.StartScene();
    EXPECT_FALSE(texts.Get(c.text, c.look).texture) << c.text;
    EXPECT_EQ(texts.Pending(), 1u) << c.text;
    EXPECT_FALSE(texts.Get(c.text, c.look).texture) << c.text;  // asked again: still the one rendering
    EXPECT_EQ(texts.Pending(), 1u) << c.text;
    texts.Finish();
    texts.EndFrame();
    EXPECT_EQ(texts.Pending(), 0u) << c.text;
    const eng::TextTexture got = texts.Get(c.text, c.look);
    ASSERT_TRUE(got.texture) << c.text;
    EXPECT_NE(got.serial, 0u) << c.text;
    EXPECT_EQ(got.w, want.w) << c.text;
    EXPECT_EQ(got.h, want.h) << c.text;
    EXPECT_EQ(Pixels(got), Pixels(want)) << c.text;
    EXPECT_EQ(texts.Size(), 1u) << c.text;
  }
}

TEST_F(Texts, WithinTheBudgetATextIsRenderedAtOnce) {
  if (eng::TextCache::FindFont(false).empty()) GTEST_SKIP() << "no font on this machine";
  eng::TextCache texts(sdl, true);
  texts.SetBackground(true, 10.0);  // ten seconds: anything fits
  texts.StartScene();
  EXPECT_TRUE(texts.Get("Paneer", Label()).texture);
  EXPECT_TRUE(texts.Get("Pick a samosa", Title()).texture);
  EXPECT_EQ(texts.Pending(), 0u);
  // Off, everything is rendered at once whatever the budget.
  eng::TextCache off(sdl, true);
  off.SetBackground(false, 0);
  EXPECT_TRUE(off.Get("Paneer", Label()).texture);
  EXPECT_EQ(off.Pending(), 0u);
}

TEST_F(Texts, ATextLeftBeforeItIsReadyIsDroppedAndAskedAgainLater) {
  if (eng::TextCache::FindFont(false).empty()) GTEST_SKIP() << "no font on this machine";
  eng::TextCache texts(sdl, true);
  texts.SetBackground(true, 0);
  texts.Get("first", Label());
  // Enough other texts to push the first out of the cache while it renders.
  for (int i = 0; i < 300; ++i) texts.Get(std::to_string(i), Label());
  texts.Finish();
  EXPECT_EQ(texts.Pending(), 0u);
  EXPECT_LE(texts.Size(), 256u);
  EXPECT_FALSE(texts.Get("first", Label()).texture);  // rendered again, off the frame
  EXPECT_EQ(texts.Pending(), 1u);
  texts.Finish();
  EXPECT_TRUE(texts.Get("first", Label()).texture);
}

TEST(TextCache, LongerAndBiggerTextsAreExpectedToTakeLonger) {
  eng::TextCache texts(nullptr);
  eng::TextLook small = Label(), big = Label();
  big.pixelSize = 80;
  EXPECT_GT(texts.Expected("Pick a samosa", small), texts.Expected("Aloo", small));
  EXPECT_GT(texts.Expected("Aloo", big), texts.Expected("Aloo", small));
  // Letters count, not bytes: a two-byte letter is one glyph.
  EXPECT_EQ(texts.Expected("\xc3\xa9t\xc3\xa9", small), texts.Expected("ete", small));
  EXPECT_GT(texts.Expected("Aloo", small), 0);
}

}  // namespace
