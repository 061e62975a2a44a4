// The software renderer's textures at the size and angle shown: resizing weighs colours by
// alpha, turned pictures step finely enough, a texture is made once per key, and what was
// made from art is read back from disk in a later run (never from a stale or broken file).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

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

TEST(Resampler, TheRoughTurnMovesTheCornersToo) {
  // As above, nearest pixels: the same red and white, nothing blended in between.
  const uint32_t src[2] = {kRed, 0xffffffff};
  int tw = 0, th = 0;
  eng::Resampler::TurnedSize(2, 1, 90, tw, th);
  std::vector<uint32_t> out(static_cast<size_t>(tw) * th, 0x12345678);
  eng::Resampler::TurnNearest(src, 2, 1, 90, out.data(), tw, th, tw * 4);
  EXPECT_EQ(out[1 * tw + 1], kRed);
  EXPECT_EQ(out[2 * tw + 1], 0xffffffffu);
  EXPECT_EQ(out[0], 0u);
  for (uint32_t px : out) EXPECT_TRUE(px == 0 || px == kRed || px == 0xffffffffu) << std::hex << px;
}

TEST(Resampler, TheRoughTurnByQuarterTurnsMovesEveryPixelWhole) {
  // An odd-sized picture of distinct pixels turned by quarter turns into the middle of a box
  // a pixel bigger each way: each pixel lands where the quarter turn takes it, each once,
  // and the edge all round stays see-through (the rows' ends are where they are cut short).
  constexpr int kW = 7, kH = 4;
  std::vector<uint32_t> src(kW * kH);
  for (int i = 0; i < kW * kH; ++i) src[i] = 0xff000000u | static_cast<uint32_t>(i + 1);
  for (const int quarter : {0, 1, 2, 3, -1}) {
    const bool across = quarter % 2 != 0;
    const int dw = (across ? kH : kW) + 2, dh = (across ? kW : kH) + 2;
    std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, 7);
    eng::Resampler::TurnNearest(src.data(), kW, kH, 90.0 * quarter, out.data(), dw, dh, dw * 4);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Clockwise on screen, y down: a quarter turn takes (x, y) to (h - 1 - y, x).
        int tx = x, ty = y;
        for (int q = 0; q < (quarter + 4) % 4; ++q) {
          const int h = q % 2 == 0 ? kH : kW;  // the height before this quarter turn
          const int nx = h - 1 - ty, ny = tx;
          tx = nx, ty = ny;
        }
        EXPECT_EQ(out[static_cast<size_t>(ty + 1) * dw + tx + 1], src[y * kW + x]) << quarter << ": " << x << "," << y;
      }
    for (int x = 0; x < dw; ++x) EXPECT_EQ(out[x] | out[static_cast<size_t>(dh - 1) * dw + x], 0u) << quarter;
    for (int y = 0; y < dh; ++y)
      EXPECT_EQ(out[static_cast<size_t>(y) * dw] | out[static_cast<size_t>(y) * dw + dw - 1], 0u);
  }
}

TEST(Resampler, NearestSamplesOneRowPerRowOfItsOwn) {
  // Six rows shrunk to two sample rows 1 and 4, whatever else the source holds.
  EXPECT_EQ(eng::Resampler::NearestRow(0, 6, 2), 1);
  EXPECT_EQ(eng::Resampler::NearestRow(1, 6, 2), 4);
  const uint32_t row1[2] = {kRed, 0xff0000ff}, row4[2] = {0xff00ff00, 0xffffffff};
  const uint32_t* rows[2] = {row1, row4};
  uint32_t out[4];
  eng::Resampler::Nearest(rows, 2, 2, 2, false, false, out, 8);
  EXPECT_EQ(out[0], kRed);
  EXPECT_EQ(out[3], 0xffffffffu);
  eng::Resampler::Nearest(rows, 2, 2, 2, true, true, out, 8);  // mirrored both ways
  EXPECT_EQ(out[0], 0xffffffffu);
  EXPECT_EQ(out[3], kRed);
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

TEST(ShownTextures, SnappedScalesStepByAboutAHundredth) {
  using eng::ShownTextures;
  EXPECT_EQ(ShownTextures::SnapScale(1.0), 1.0);  // a picture at its own size stays exact
  double last = ShownTextures::SnapScale(0.5);
  int steps = 0;
  for (double k = 0.5; k <= 2.0; k += 0.0005) {
    const double snapped = ShownTextures::SnapScale(k);
    EXPECT_NEAR(snapped / k, 1.0, ShownTextures::kSizeStep / 2 + 1e-9) << k;
    EXPECT_DOUBLE_EQ(ShownTextures::SnapScale(snapped), snapped) << k;
    if (snapped != last) {
      EXPECT_NEAR(snapped / last, 1 + ShownTextures::kSizeStep, 1e-9) << k;
      ++steps, last = snapped;
    }
  }
  // From half to double size: log(4) / log(1.01), about 139 steps.
  EXPECT_NEAR(steps, std::log(4.0) / std::log(1 + ShownTextures::kSizeStep), 1.0);
}

TEST_F(Soft, APictureShownAtEverNewSizesIsToldApartFromOneThatTurns) {
  eng::ShownTextures shown(sdl);
  Rows art(2, {kRed, kRed, kRed, kRed});
  const uint64_t source = eng::ShownTextures::SourceOf(&art);
  // Turning at one size: many textures, none of them another size.
  for (int a = 1; a <= 20; ++a) shown.Get({source, 8, 8, a * 100, false, false}, art);
  EXPECT_FALSE(shown.ManySizes(source));
  // Growing a pixel at a time: from the kManySizes-th size on, it is a pulsing picture,
  // the size it turned at counted once, and a size it is only shown turned at (a tilted
  // picture on a pulsing card) counted too.
  for (int w = 1; w < eng::ShownTextures::kManySizes - 1; ++w) shown.Get({source, w, w, 0, false, false}, art);
  EXPECT_FALSE(shown.ManySizes(source));
  shown.Get({source, 30, 30, 500, false, false}, art);
  EXPECT_TRUE(shown.ManySizes(source));
  // Once its textures are freed it is a picture like any other again.
  shown.Sweep();
  EXPECT_FALSE(shown.ManySizes(source));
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

// A picture the maker thread may read itself (as the atlas pages are): each reader counts
// its own rows.
class SharedRows : public eng::RowSource {
 public:
  SharedRows(int w, std::shared_ptr<const std::vector<uint32_t>> px)
      : RowSource(w, static_cast<int>(px->size()) / w), px_(std::move(px)) {}
  bool ReadRow(int y, uint32_t* dst) override {
    ++reads;
    std::copy(px_->begin() + y * width, px_->begin() + (y + 1) * width, dst);
    return true;
  }
  std::unique_ptr<eng::RowSource> Detach() const override { return std::make_unique<SharedRows>(width, px_); }
  int reads = 0;

 private:
  std::shared_ptr<const std::vector<uint32_t>> px_;
};

std::vector<uint32_t> TexturePixels(SDL_Texture* tex) {
  int w = 0, h = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return {};
  for (int y = 0; y < h; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * w], static_cast<const char*>(pixels) + y * pitch,
                static_cast<size_t>(w) * 4);
  SDL_UnlockTexture(tex);
  return out;
}

TEST_F(Soft, TheSmoothTextureMadeOffTheFrameIsTheOneMadeAtOnce) {
  // A soft-edged 12x10 picture: every pixel its own colour, the border half seen through.
  auto px = std::make_shared<std::vector<uint32_t>>();
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      const uint32_t a = (x == 0 || y == 0 || x == 11 || y == 9) ? 0x80 : 0xff;
      px->push_back(a << 24 | static_cast<uint32_t>(x * 20) << 16 | static_cast<uint32_t>(y * 25) << 8 | 0x40);
    }
  struct Case {
    const char* what;
    bool shared;  // the maker reads the source itself; else a copy is made for it
    eng::ShownKey key;
    int mainReads;  // rows read on the caller's thread for the stand-in
  };
  for (const Case& c : {Case{"shrunk, copied", false, {1, 6, 4, 0, false, false}, 10},
                        Case{"shrunk, shared", true, {1, 6, 4, 0, false, false}, 4},
                        Case{"shrunk, mirrored, shared", true, {1, 5, 3, 0, true, true}, 3},
                        Case{"grown, shared", true, {1, 20, 17, 0, false, false}, 10},
                        Case{"turned, shared", true, {1, 9, 7, 1500, false, false}, 7},
                        Case{"turned, copied", false, {1, 9, 7, -2500, true, false}, 10}}) {
    SharedRows direct(12, px);
    eng::ShownTextures now(sdl);
    const eng::ShownTexture made = now.Get(c.key, direct);
    ASSERT_TRUE(made.texture) << c.what;

    eng::ShownTextures later(sdl);
    later.SetBackground(true, 0);
    SharedRows shared(12, px);
    Rows copied(12, *px);
    eng::RowSource& source = c.shared ? static_cast<eng::RowSource&>(shared) : copied;
    const eng::ShownTexture rough = later.Get(c.key, source);
    ASSERT_TRUE(rough.texture) << c.what;
    EXPECT_EQ(later.Pending(), 1u) << c.what;
    EXPECT_EQ(c.shared ? shared.reads : copied.reads, c.mainReads) << c.what;
    later.Finish();
    EXPECT_EQ(later.Pending(), 0u) << c.what;
    EXPECT_EQ(rough.w, made.w) << c.what;
    EXPECT_EQ(rough.h, made.h) << c.what;
    EXPECT_EQ(later.Get(c.key, source).opaque, made.opaque) << c.what;
    EXPECT_EQ(TexturePixels(rough.texture), TexturePixels(made.texture)) << c.what;
  }
}

TEST_F(Soft, ANewScenesFirstFrameMakesOnlyWhatFitsItsBudget) {
  // A big picture, far beyond a microsecond to resize: smooth at once as the first of an
  // ordinary frame, a stand-in on a scene's first.
  Rows art(1000, std::vector<uint32_t>(1000 * 1000, kRed));
  eng::ShownTextures shown(sdl);
  shown.SetBackground(true, 1e-6);
  shown.Get({1, 500, 500, 0, false, false}, art);
  EXPECT_EQ(shown.Pending(), 0u);
  shown.EndFrame();
  shown.Keep(1);
  shown.Sweep();  // a new scene's first frame
  shown.Get({1, 400, 400, 0, false, false}, art);
  EXPECT_EQ(shown.Pending(), 1u);
  shown.Finish();
  shown.EndFrame();  // an ordinary frame again
  shown.Get({1, 300, 300, 0, false, false}, art);
  EXPECT_EQ(shown.Pending(), 0u);
  EXPECT_EQ(shown.Made(), 3);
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
  EXPECT_FALSE(files.Load("a", 8, 2, 2, out, 8, opaque));    // the art changed since
  EXPECT_FALSE(files.Load("a", 7, 4, 1, out, 16, opaque));   // another size
  EXPECT_FALSE(files.Load("b", 7, 2, 2, out, 8, opaque));    // never made
  fs::resize_file(dir / "a", fs::file_size(dir / "a") - 4);  // cut short
  EXPECT_FALSE(files.Load("a", 7, 2, 2, out, 8, opaque));
}

TEST_F(Soft, APictureThatTurnsOnAndOnIsTurnedFromOneTextureOfItsOwn) {
  eng::ShownTextures shown(sdl);
  Rows art(2, {kRed, kRed, kRed, kRed});
  const uint64_t source = eng::ShownTextures::SourceOf(&art);
  // Big enough that one turned texture takes most of the share.
  const eng::ShownKey first{source, 1300, 1300, 500, false, false};
  EXPECT_FALSE(shown.TooManyAngles(first));
  ASSERT_TRUE(shown.Get(first, art).texture);
  const eng::ShownKey next{source, 1300, 1300, 525, false, false};
  ASSERT_TRUE(shown.TooManyAngles(next));
  const long made = shown.Made();
  const eng::ShownTexture a = shown.Spun(next, art);
  ASSERT_TRUE(a.texture);
  EXPECT_EQ(a.w, a.h);
  EXPECT_GE(a.w, static_cast<int>(std::hypot(1300, 1300)));
  const eng::ShownTexture b = shown.Spun({source, 1300, 1300, 550, false, false}, art);
  EXPECT_EQ(b.texture, a.texture);  // turned afresh in place
  EXPECT_EQ(shown.Made(), made);
  // The centre shows the picture, the square's corner nothing: each copied onto the
  // 64-pixel output at (32, 32) and read back.
  auto at = [&](int x, int y) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect d{32 - x, 32 - y, b.w, b.h};
    SDL_RenderCopy(sdl, b.texture, nullptr, &d);
    uint32_t px = 0;
    const SDL_Rect r{32, 32, 1, 1};
    SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px;
  };
  EXPECT_EQ(at(b.w / 2, b.h / 2), kRed);
  EXPECT_EQ(Alpha(at(2, 2)), 0u);
  // Unturned it is a picture like any other.
  EXPECT_FALSE(shown.TooManyAngles({source, 1300, 1300, 0, false, false}));
}

TEST_F(Soft, ARoundSpinnerIsTurnedAndCopiedOnlyWhereItShows) {
  // A disc in the middle of a clear square picture.
  constexpr int kSide = 120;
  std::vector<uint32_t> px(kSide * kSide, 0);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0) < 40) px[y * kSide + x] = kRed;
  Rows art(kSide, px);
  eng::ShownTextures shown(sdl);
  const eng::ShownKey key{eng::ShownTextures::SourceOf(&art), kSide, kSide, 3000, false, false};
  const eng::ShownTexture tex = shown.Spun(key, art);
  ASSERT_TRUE(tex.texture);
  // Every pixel of the disc, turned, lies in a band; the bands hold well under the square.
  std::vector<uint32_t> turned(static_cast<size_t>(tex.w) * tex.h);
  eng::Resampler::TurnNearest(px.data(), kSide, kSide, 30, turned.data(), tex.w, tex.h, tex.w * 4);
  long banded = 0;
  for (const auto& b : shown.SpunBands()) banded += static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
  for (int y = 0; y < tex.h; ++y)
    for (int x = 0; x < tex.w; ++x) {
      if (!turned[static_cast<size_t>(y) * tex.w + x]) continue;
      bool in = false;
      for (const auto& b : shown.SpunBands()) in = in || (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1);
      ASSERT_TRUE(in) << x << "," << y;
    }
  EXPECT_LT(banded, static_cast<long>(tex.w) * tex.h / 2);
  // A part turned is the same pixels as the whole turned.
  std::vector<uint32_t> part(turned.size(), 7);
  eng::Resampler::TurnNearestPart(px.data(), kSide, kSide, 30, part.data(), tex.w, tex.h, tex.w * 4, 20, 30, 90, 60);
  for (int y = 0; y < tex.h; ++y)
    for (int x = 0; x < tex.w; ++x) {
      const bool inside = x >= 20 && x < 90 && y >= 30 && y < 60;
      ASSERT_EQ(part[static_cast<size_t>(y) * tex.w + x], inside ? turned[static_cast<size_t>(y) * tex.w + x] : 7u);
    }
}

TEST_F(Soft, TexturesForAMomentAndPastAScenesShareAreNotKept) {
  Rows art(2, {kRed, kClearGreen, kRed, kRed}, "art");
  {
    eng::ShownFiles files(dir.string());
    eng::ShownTextures shown(sdl);
    shown.SetFiles(&files);
    ASSERT_TRUE(shown.Get({1, 3, 2, 0, false, false}, art, false).texture);  // a particle's step
    ASSERT_TRUE(shown.Get({1, 5, 2, 0, false, false}, art).texture);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // One scene's files stop at a quarter of the limit: room for two 4x4 files in a scene.
  const uint32_t px[16] = {};
  eng::ShownFiles files((dir / "s").string(), 4 * 150);
  files.StartScene();
  for (const char* name : {"a", "b", "c"}) files.Store(name, 1, 4, 4, px, 16, false);
  files.StartScene();
  files.Store("d", 1, 4, 4, px, 16, false);
  files.Flush();
  for (const char* name : {"a", "b", "d"}) EXPECT_TRUE(fs::exists(dir / "s" / name)) << name;
  EXPECT_FALSE(fs::exists(dir / "s" / "c"));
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

TEST_F(Soft, PastTheMemoryLimitAParticlesStepsGoLast) {
  // A particle's step made ahead and not shown since, then big pictures past the limit: the
  // longest unused big one goes, the step stays (met again, it would be made in a steady frame).
  Rows art(2, {kRed, kClearGreen, kRed, kRed}, "art");
  eng::ShownTextures shown(sdl);
  const eng::ShownKey step{1, 21, 12, 6750, false, false};
  ASSERT_TRUE(shown.Get(step, art, false).texture);
  shown.EndFrame();
  constexpr int kSide = 1600;  // 10 MB each: five pass the 48 MB limit
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(shown.Get({1, kSide + i, kSide, 0, false, false}, art).texture);
    shown.EndFrame();
  }
  EXPECT_TRUE(shown.Has(step));
  EXPECT_FALSE(shown.Has({1, kSide, kSide, 0, false, false}));
  EXPECT_TRUE(shown.Has({1, kSide + 5, kSide, 0, false, false}));
}
