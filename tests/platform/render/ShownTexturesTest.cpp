// The software renderer's textures at the size and angle shown: resizing weighs colours by
// alpha, turned pictures step finely enough, a texture is made once per key, and what was
// made from art is read back from disk in a later run (never from a stale or broken file).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Resampler.h"
#include "platform/render/ShownFiles.h"
#include "platform/render/ShownTextures.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kRed = 0xffff0000, kClearGreen = 0x0000ff00;

// A picture from a list of rows, counting the rows read.
class Rows : public eng::RowSource {
 public:
  Rows(int w, std::vector<uint32_t> px, std::string name = "")
      : RowSource(w, static_cast<int>(px.size()) / w), px_(std::move(px)), name_(std::move(name)) {}
  bool ReadRow(int y, uint32_t* dst) override {
    ++reads;
    std::copy(px_.begin() + y * width, px_.begin() + (y + 1) * width, dst);
    return true;
  }
  bool CacheName(std::string& name, uint64_t& stamp) const override {
    name = name_, stamp = 7;
    return !name_.empty();
  }
  int reads = 0;

 private:
  std::vector<uint32_t> px_;
  std::string name_;
};

uint32_t Alpha(uint32_t px) { return px >> 24; }

TEST(Resampler, ShrinkingWeighsColoursByAlpha) {
  // Red, see-through green, red, red: halved, the first pixel is half-seen red, not brown.
  Rows src(4, {kRed, kClearGreen, kRed, kRed});
  eng::Resampler r;
  uint32_t out[2] = {0, 0};
  ASSERT_TRUE(r.Resize(src, 2, 1, false, false, false, out, 8));
  EXPECT_EQ(out[0] & 0xffffff, 0xff0000u);
  EXPECT_NEAR(Alpha(out[0]), 128, 1);
  EXPECT_EQ(out[1], kRed);
  // Mirrored, the halves swap.
  ASSERT_TRUE(r.Resize(src, 2, 1, true, false, false, out, 8));
  EXPECT_EQ(out[0], kRed);
  EXPECT_NEAR(Alpha(out[1]), 128, 1);
}

TEST(Resampler, GrowingBlendsNeighboursAndKeepsTheEdges) {
  Rows src(2, {0xff000000, 0xffffffff});  // black, white
  eng::Resampler r;
  uint32_t out[4];
  ASSERT_TRUE(r.Resize(src, 4, 1, false, false, false, out, 16));
  EXPECT_EQ(out[0], 0xff000000u);  // the outer quarters are the edge pixels themselves
  EXPECT_EQ(out[3], 0xffffffffu);
  EXPECT_NEAR(out[1] & 0xff, 64, 1);
  EXPECT_NEAR(out[2] & 0xff, 191, 1);
}

TEST(Resampler, TurningAQuarterMovesTheCorners) {
  // A 2x1 picture, red then white, turned 90 degrees clockwise: red on top, white below.
  const uint32_t src[2] = {kRed, 0xffffffff};
  int tw = 0, th = 0;
  eng::Resampler::TurnedSize(2, 1, 90, tw, th);
  EXPECT_EQ(tw, 1 + 2);  // a pixel to spare each side
  EXPECT_EQ(th, 2 + 2);
  std::vector<uint32_t> out(static_cast<size_t>(tw) * th);
  eng::Resampler::Turn(src, 2, 1, 90, out.data(), tw, th, tw * 4);
  EXPECT_EQ(out[1 * tw + 1], kRed);
  EXPECT_EQ(out[2 * tw + 1], 0xffffffffu);
  EXPECT_EQ(out[0], 0u);  // the spare corner is see-through
}

TEST(ShownTextures, AnglesStepFinerForBiggerPictures) {
  struct Case {
    double degrees;
    float w, h;
    int hundredths;
  };
  for (const Case c : {Case{0, 100, 100, 0}, Case{360, 100, 100, 0}, Case{-720, 800, 300, 0},
                       // Big: quarter-degree steps (the finest there are).
                       Case{10, 800, 300, 1000}, Case{10.07, 800, 300, 1000}, Case{10.2, 800, 300, 1025},
                       // Small: three-degree steps (the coarsest).
                       Case{1, 20, 20, 0}, Case{2, 20, 20, 300},
                       // Between: 0.4 degrees for 200 px.
                       Case{-8.3, 200, 200, -840}, Case{370, 200, 200, 1000}})
    EXPECT_EQ(eng::ShownTextures::QuantiseAngle(c.degrees, c.w, c.h), c.hundredths)
        << c.degrees << " at " << c.w << "x" << c.h;
}

struct Soft : testing::Test {
  Soft() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    dir = fs::temp_directory_path() / ("shown_test_" + std::to_string(getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  ~Soft() override {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    fs::remove_all(dir);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  fs::path dir;
};

TEST_F(Soft, ATextureIsMadeOncePerKeyAndSweptWithItsScene) {
  eng::ShownTextures shown(sdl);
  Rows art(2, {kRed, kRed, kRed, kRed});
  eng::ShownKey key{eng::ShownTextures::SourceOf(&art), 4, 4, 0, false, false};
  const eng::ShownTexture a = shown.Get(key, art);
  ASSERT_TRUE(a.texture);
  EXPECT_TRUE(a.opaque);
  EXPECT_EQ(shown.Get(key, art).texture, a.texture);
  EXPECT_EQ(shown.Made(), 1);
  key.angle = 500;  // turned: a box with see-through corners
  const eng::ShownTexture turned = shown.Get(key, art);
  EXPECT_FALSE(turned.opaque);
  EXPECT_GT(turned.w, 4);
  EXPECT_EQ(shown.Made(), 2);
  const eng::ShownKey text{eng::ShownTextures::SourceOfText(1), 4, 4, 0, false, false};
  shown.Get(text, art);
  shown.Sweep();  // nothing kept: the art goes, the text stays for its own ageing
  EXPECT_EQ(shown.Count(), 1u);
}

TEST_F(Soft, ALaterRunReadsTheTextureBackFromDisk) {
  const eng::ShownKey key{1, 3, 2, 0, false, false};
  Rows art(2, {kRed, kClearGreen, kRed, kRed}, "art");
  {
    eng::ShownFiles files(dir.string());
    eng::ShownTextures shown(sdl);
    shown.SetFiles(&files);
    ASSERT_TRUE(shown.Get(key, art).texture);
  }
  ASSERT_GT(art.reads, 0);
  art.reads = 0;
  eng::ShownFiles files(dir.string());
  eng::ShownTextures shown(sdl);
  shown.SetFiles(&files);
  const eng::ShownTexture again = shown.Get(key, art);
  ASSERT_TRUE(again.texture);
  EXPECT_EQ(art.reads, 0);
  EXPECT_FALSE(again.opaque);
}

uint32_t PixelAt(SDL_Renderer* sdl, SDL_Texture* tex, int x, int y) {
  // Drawn one to one onto a cleared output and read back.
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
  SDL_RenderClear(sdl);
  int w = 0, h = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
  const SDL_Rect d{0, 0, w, h};
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(sdl, tex, nullptr, &d);
  uint32_t px = 0;
  const SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  return px;
}

TEST_F(Soft, OverBudgetAStandInShowsUntilTheSmoothTextureIsMade) {
  // Black and white halves shrunk to 3 pixels: the middle one is grey when smooth, and
  // either black or white in the stand-in.
  Rows art(4, {0xff000000, 0xff000000, 0xffffffff, 0xffffffff});
  const eng::ShownKey key{1, 3, 1, 0, false, false};
  eng::ShownTextures smooth(sdl);
  const uint32_t grey = PixelAt(sdl, smooth.Get(key, art).texture, 1, 0);
  EXPECT_NEAR(grey & 0xff, 128, 2);

  eng::ShownTextures shown(sdl);
  shown.SetBackground(true, 0);  // no time at all for smooth textures in the frame
  const eng::ShownTexture rough = shown.Get(key, art);
  ASSERT_TRUE(rough.texture);
  EXPECT_TRUE(rough.opaque);
  EXPECT_EQ(shown.Pending(), 1u);
  const uint32_t standIn = PixelAt(sdl, rough.texture, 1, 0) & 0xff;
  EXPECT_TRUE(standIn == 0 || standIn == 255) << standIn;
  shown.Finish();
  EXPECT_EQ(shown.Pending(), 0u);
  const eng::ShownTexture done = shown.Get(key, art);
  EXPECT_EQ(done.texture, rough.texture);
  EXPECT_EQ(PixelAt(sdl, done.texture, 1, 0), grey);
  EXPECT_EQ(shown.Made(), 1);
}

TEST_F(Soft, AStandInWhoseTextureWasFreedMeanwhileIsDropped) {
  Rows art(2, {kRed, kRed, kRed, kRed});
  eng::ShownTextures shown(sdl);
  shown.SetBackground(true, 0);
  ASSERT_TRUE(shown.Get({1, 8, 8, 0, false, false}, art).texture);
  shown.Clear();
  shown.Finish();
  EXPECT_EQ(shown.Pending(), 0u);
  EXPECT_EQ(shown.Count(), 0u);
}

TEST_F(Soft, StaleOrBrokenFilesAreNeverShown) {
  eng::ShownFiles files(dir.string());
  const uint32_t px[4] = {kRed, kRed, kRed, kRed};
  files.Store("a", 7, 2, 2, px, 8, true);
  files.Flush();
  uint32_t out[4];
  bool opaque = false;
  EXPECT_TRUE(files.Load("a", 7, 2, 2, out, 8, opaque));
  EXPECT_TRUE(opaque);
  EXPECT_EQ(out[3], kRed);
  EXPECT_FALSE(files.Load("a", 8, 2, 2, out, 8, opaque));  // the art changed since
  EXPECT_FALSE(files.Load("a", 7, 4, 1, out, 16, opaque));  // another size
  EXPECT_FALSE(files.Load("b", 7, 2, 2, out, 8, opaque));   // never made
  fs::resize_file(dir / "a", fs::file_size(dir / "a") - 4);  // cut short
  EXPECT_FALSE(files.Load("a", 7, 2, 2, out, 8, opaque));
}

TEST_F(Soft, PastTheLimitTheFilesUnusedLongestGo) {
  // Room for two and a half files of a 4x4 picture each.
  const uint32_t px[16] = {};
  const size_t one = fs::file_size([&] {
    eng::ShownFiles probe((dir / "probe").string());
    probe.Store("x", 1, 4, 4, px, 16, false);
    probe.Flush();
    return dir / "probe" / "x";
  }());
  eng::ShownFiles files(dir.string() + "/f", one * 2 + one / 2);
  files.Store("old", 1, 4, 4, px, 16, false);
  files.Store("used", 1, 4, 4, px, 16, false);
  files.Flush();
  // Ages apart, "old" the oldest even though "used" was written before the third.
  const auto t = fs::file_time_type::clock::now();
  fs::last_write_time(dir / "f" / "old", t - std::chrono::hours(2));
  fs::last_write_time(dir / "f" / "used", t - std::chrono::hours(1));
  files.Store("new", 1, 4, 4, px, 16, false);
  files.Flush();
  EXPECT_FALSE(fs::exists(dir / "f" / "old"));
  EXPECT_TRUE(fs::exists(dir / "f" / "new"));
}

}  // namespace
