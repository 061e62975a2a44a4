// Drawing into a small software surface: images land where the camera and the letterbox put
// them, fills show the right part (mirroring included), and the bars frame the design screen.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/scene/Gui.h"
#include "platform/scene/ui/Image.h"
#include "support/TestWorld.h"

using testing_world::TestWorld;

namespace {

// Puts a GUI button over the box (GUI rectangles count from the top left, design pixels).
class GuiOverBox : public eng::Component {
  ENG_COMPONENT(GuiOverBox)
 public:
  void OnGUI() override { eng::Gui::Button({460, 290, 200, 100}, "Go"); }
  static void Reflect(eng::TypeBuilder<GuiOverBox>&) {}
};
ENG_REGISTER(GuiOverBox, "GuiOverBox")

// Two GUI buttons: one where the sliding box passes, one clear of everything.
class TwoButtons : public eng::Component {
  ENG_COMPONENT(TwoButtons)
 public:
  void OnGUI() override {
    eng::Gui::Button({300, 480, 200, 100}, "Under");
    eng::Gui::Button({1500, 800, 300, 150}, "Clear");
  }
  static void Reflect(eng::TypeBuilder<TwoButtons>&) {}
};
ENG_REGISTER(TwoButtons, "TwoButtons")

// Slides its object to the right a little every frame.
class Slide : public eng::Component {
  ENG_COMPONENT(Slide)
 public:
  void Update() override {
    eng::Vec3 p = gameObject->LocalPosition();
    p.x += 0.05f;
    gameObject->SetLocalPosition(p);
  }
  static void Reflect(eng::TypeBuilder<Slide>&) {}
};
ENG_REGISTER(Slide, "Slide")

// 192x128 pixels: the 1920x1080 design screen at a tenth, with 10-pixel bars above and below.
constexpr int kW = 192, kH = 128, kTop = 10;

const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "background": "#0000ff"}]},
  {"name": "Box", "position": [-4, 2, 0], "components": [{"type": "UIRect", "size": [400, 200]}, {"type": "Image", "color": "#ff0000"}]}
]})";

struct Canvas : TestWorld {
  Canvas() : TestWorld(false) {
    AddScene("S", kScene);
    EXPECT_TRUE(Load("S"));
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<eng::Renderer>(sdl, engine, surface);
  }
  ~Canvas() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  uint32_t At(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff;
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<eng::Renderer> renderer;
};

constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff;

}  // namespace

TEST(Renderer, ImagesLandThroughTheCameraInsideTheBars) {
  Canvas c;
  c.renderer->Draw(c.engine);
  // Box: 40x20 output pixels centred on design (560, 740), i.e. output (56, 10 + 34).
  EXPECT_EQ(c.At(56, kTop + 34), kRed);
  EXPECT_EQ(c.At(56 - 18, kTop + 34 - 8), kRed);
  EXPECT_EQ(c.At(56 + 23, kTop + 34), kBlue);
  EXPECT_EQ(c.At(56, kTop + 34 + 13), kBlue);
  EXPECT_EQ(c.At(100, kTop + 80), kBlue);  // camera background
  EXPECT_NE(c.At(100, kTop / 2), kBlue);   // bar above
  EXPECT_NE(c.At(100, kH - kTop / 2), kBlue);
}

TEST(Renderer, FillsShowTheirPartOnScreen) {
  struct Case {
    eng::FillMethod method;
    int origin;
    bool clockwise;
    float scaleX;
    bool leftShows, rightShows;
  } cases[] = {
      {eng::FillMethod::Horizontal, 0, true, 1, true, false},  {eng::FillMethod::Horizontal, 1, true, 1, false, true},
      {eng::FillMethod::Horizontal, 0, true, -1, false, true},  // mirrored: the left of the art is on the right
      {eng::FillMethod::Radial360, 0, true, 1, true, false},    // half a turn clockwise from the bottom
      {eng::FillMethod::Radial360, 0, false, 1, false, true},
  };
  for (const Case& k : cases) {
    Canvas c;
    eng::GameObject* box = c.Get("Box");
    auto* img = box->GetComponent<eng::Image>();
    img->fillMethod = k.method, img->fillOrigin = k.origin, img->fillClockwise = k.clockwise, img->fillAmount = 0.5f;
    box->SetLocalScale({k.scaleX, 1, 1});
    c.renderer->Draw(c.engine);
    SCOPED_TRACE(std::to_string(static_cast<int>(k.method)) + " origin " + std::to_string(k.origin) + " scale " +
                 std::to_string(k.scaleX));
    EXPECT_EQ(c.At(56 - 10, kTop + 34) == kRed, k.leftShows);
    EXPECT_EQ(c.At(56 + 10, kTop + 34) == kRed, k.rightShows);
  }
}

TEST(Renderer, TurnedImagesTurnAboutTheirPivot) {
  Canvas c;
  c.Get("Box")->SetLocalRotation(eng::Quat::AboutZ(90));  // 40x20 becomes 20x40 on screen
  c.renderer->Draw(c.engine);
  EXPECT_EQ(c.At(56, kTop + 34 + 15), kRed);
  EXPECT_EQ(c.At(56 + 15, kTop + 34), kBlue);
}

TEST(Renderer, TheGuiPassIsDrawnOverTheScene) {
  Canvas c;
  c.Get("Box")->AddComponent<GuiOverBox>();
  c.Frames(2);  // started, then its GUI pass
  c.renderer->Draw(c.engine);
  const uint32_t px = c.At(56 - 7, kTop + 34);  // inside the 20x10 px button, beside its label
  const int r = px >> 16 & 0xff, g = px >> 8 & 0xff, b = px & 0xff;
  // The warm orange button face, not the red box under it.
  EXPECT_GT(r, 200);
  EXPECT_GT(g, 80);
  EXPECT_LT(b, 120);
}

TEST(Renderer, TheLayerOfWhatDoesNotMoveDrawsTheSameFrame) {
  // A wall, a box that slides under a shelf, the shelf, and a lamp clear of both; a GUI
  // button over the box's way and one clear of it.
  TestWorld w(false);
  w.AddScene("L", R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "background": "#0000ff"}]},
    {"name": "Wall", "components": [{"type": "UIRect", "size": [1920, 1080]}, {"type": "Image", "color": "#ffcc88"}]},
    {"name": "Box", "position": [-6, 0, 0], "components": [{"type": "UIRect", "size": [200, 200]}, {"type": "Image", "color": "#00ff00"}, {"type": "Slide"}]},
    {"name": "Shelf", "position": [-3, 0, 0], "components": [{"type": "UIRect", "size": [300, 100]}, {"type": "Image", "color": "#884400"}]},
    {"name": "Lamp", "position": [5, 3, 0], "rotation": 20, "components": [{"type": "UIRect", "size": [100, 100]}, {"type": "Image", "color": "#ffff0080"}, {"type": "TwoButtons"}]}
  ]})");
  ASSERT_TRUE(w.Load("L"));
  SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sa = SDL_CreateSoftwareRenderer(a);
  SDL_Renderer* sb = SDL_CreateSoftwareRenderer(b);
  {
    eng::Renderer layered(sa, w.engine, a);  // straight onto its pixels; `fresh` through SDL
    for (int frame = 0; frame < 80; ++frame) {
      w.Frames(1);
      layered.Draw(w.engine);
      if (frame < 20 || frame % 10 != 0) continue;
      // The same frame drawn afresh, every picture in turn.
      eng::Renderer fresh(sb, w.engine);
      fresh.Draw(w.engine);
      ASSERT_EQ(fresh.Layered(), 0u);
      ASSERT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * kH), 0) << "frame " << frame;
    }
    // The wall, the lamp and the clear button are in it; the shelf and the button, with the
    // box sliding under them, are not.
    EXPECT_EQ(layered.Layered(), 3u);
    EXPECT_LE(layered.LayerDraws(), 2);
  }
  SDL_DestroyRenderer(sa);
  SDL_DestroyRenderer(sb);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

TEST(Renderer, ATiltedPictureOnAPulsingCardNeedsOneTexturePerStepOfItsLoop) {
  // A tilted potato on a card that grows and shrinks by a tenth, at half the design size.
  TestWorld w;
  w.AddScene("P", R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "background": "#0000ff"}]},
    {"name": "Card", "children": [
      {"name": "Potato", "rotation": 5, "components": [{"type": "UIRect", "size": [200, 200]}, {"type": "Image", "sprite": "potato"}]}
    ]}
  ]})");
  ASSERT_TRUE(w.Load("P"));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    eng::Renderer renderer(sdl, w.engine);
    eng::GameObject* card = w.Get("Card");
    auto drawAt = [&](double k) {
      card->SetLocalScale({static_cast<float>(k), static_cast<float>(k), 1});
      renderer.Draw(w.engine);
    };
    // Seen at many sizes, it is a pulsing picture; then each step of the loop once.
    for (int i = 0; i < eng::ShownTextures::kManySizes; ++i) drawAt(0.5 + 0.01 * i);
    for (int n = -9; n <= 9; ++n) drawAt(std::pow(1 + eng::ShownTextures::kSizeStep, n));
    const long made = renderer.Shown().Made();
    // Any size of the loop is one of those steps: around 100 px the angle's own step
    // changes with the size, and the width and height round at other sizes, yet no sliver
    // of the loop asks for a texture of its own.
    for (double k = 0.92; k <= 1.08; k += 0.0007) drawAt(k);
    EXPECT_EQ(renderer.Shown().Made(), made);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

namespace {

// Draws `frames` frames of the loaded scene with and without skipping what opaque pictures
// hide, comparing every pixel; returns the most pixels one frame left undrawn.
long CompareSkipping(TestWorld& w, int frames) {
  constexpr int kWide = 640, kHigh = 360;
  SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sa = SDL_CreateSoftwareRenderer(a);
  SDL_Renderer* sb = SDL_CreateSoftwareRenderer(b);
  long most = 0;
  {
    eng::Renderer skipping(sa, w.engine, a), whole(sb, w.engine);  // onto its pixels; through SDL
    whole.skipHidden = false;
    for (int frame = 0; frame < frames; ++frame) {
      w.Frames(1);
      skipping.Draw(w.engine);
      whole.Draw(w.engine);
      EXPECT_EQ(whole.HiddenPixels(), 0);
      most = std::max(most, skipping.HiddenPixels());
      const bool same = std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * kHigh) == 0;
      EXPECT_TRUE(same) << "frame " << frame;
      if (!same) break;
    }
  }
  SDL_DestroyRenderer(sa);
  SDL_DestroyRenderer(sb);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  return most;
}

}  // namespace

TEST(Renderer, ASpinningPictureIsNotDrawnWhereOpaquePicturesOverItHideIt) {
  // The sunburst turning behind a plate and a table, as the happy ending has it; the plate
  // pops in, so what it hides changes from frame to frame.
  TestWorld w(true);
  w.AddScene("C", R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "background": "#0000ff"}]},
    {"name": "Sun", "position": [0, 0.5, 0], "scale": 1.15, "components": [{"type": "Image", "sprite": "sunburst"},
      {"type": "Animator", "defaultState": "turn", "states": [{"name": "turn", "duration": 24, "loop": true, "rotation": [[0, 0], [24, 360]]}]}]},
    {"name": "Table", "position": [0, -3.9, 0], "components": [{"type": "Image", "sprite": "table"}]},
    {"name": "Plate", "position": [-0.9, 0, 0], "components": [{"type": "Image", "sprite": "plate"},
      {"type": "Animator", "defaultState": "pop", "states": [{"name": "pop", "duration": 0.5, "scale": [[0, 1], [0.5, 2.5]]}]}]}
  ]})");
  ASSERT_TRUE(w.Load("C"));
  // The table and the plate hide a good part of it.
  EXPECT_GT(CompareSkipping(w, 60), 160L * 160);
}

TEST(Renderer, ASpinnerThatStopsIsKeptWholeInTheLayer) {
  // It turns, stops and settles into the layer while the table slides on over it: what
  // the table leaves behind must be there.
  TestWorld w(true);
  w.AddScene("C", R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "background": "#0000ff"}]},
    {"name": "Sun", "scale": 1.15, "components": [{"type": "Image", "sprite": "sunburst"},
      {"type": "Animator", "defaultState": "turn", "states": [{"name": "turn", "duration": 0.5, "rotation": [[0, 0], [0.5, 30]]}]}]},
    {"name": "Table", "position": [9, -2, 0], "components": [{"type": "Image", "sprite": "table"}, {"type": "Slide"}]}
  ]})");
  ASSERT_TRUE(w.Load("C"));
  EXPECT_GT(CompareSkipping(w, 90), 0);
}

class HappyEnding : public ::testing::TestWithParam<Uint32> {};

TEST_P(HappyEnding, DrawnStraightOntoTheScreenIsWhatSdlDraws) {
  // The whole scene, sunburst, confetti and twinkles included, for two and a half seconds:
  // copies straight onto the screen's pixels, the front layer, only what changed drawn again
  // and pictures drawn over the layer as what the last frame drew there is put back, against
  // SDL drawing every picture afresh, frame by frame; onto a screen with alpha and onto a
  // window's, without.
  TestWorld w;
  w.UseGameScenes();
  ASSERT_TRUE(w.Load("Celebration"));
  constexpr int kWide = 1280, kHigh = 720;
  SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, GetParam());
  SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, GetParam());
  SDL_Renderer* sa = SDL_CreateSoftwareRenderer(a);
  SDL_Renderer* sb = SDL_CreateSoftwareRenderer(b);
  {
    eng::Renderer direct(sa, w.engine, a), viaSdl(sb, w.engine);
    for (int frame = 0; frame < 150; ++frame) {
      w.Frames(1);
      direct.Draw(w.engine);
      viaSdl.Draw(w.engine);
      // A window's screen shows the colours only: what its unused top byte holds is left to each.
      const uint32_t shown = GetParam() == SDL_PIXELFORMAT_RGB888 ? 0x00ffffffu : ~0u;
      const auto* pa = static_cast<const uint32_t*>(a->pixels);
      const auto* pb = static_cast<const uint32_t*>(b->pixels);
      int wrong = -1;
      for (int k = 0; k < kWide * kHigh && wrong < 0; ++k)
        if ((pa[k] ^ pb[k]) & shown) wrong = k;
      ASSERT_LT(wrong, 0) << "frame " << frame << ", pixel " << wrong % kWide << "," << wrong / kWide;
    }
    // The table, the plate and the samosas over the sunburst were in the front layer.
    EXPECT_GT(direct.Layered(), 0u);
    EXPECT_GE(direct.Fronted(), 5u);
  }
  SDL_DestroyRenderer(sa);
  SDL_DestroyRenderer(sb);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

INSTANTIATE_TEST_SUITE_P(Renderer, HappyEnding, ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888),
                         [](const auto& info) {
                           return std::string(info.param == SDL_PIXELFORMAT_RGB888 ? "WithoutAlpha" : "WithAlpha");
                         });
