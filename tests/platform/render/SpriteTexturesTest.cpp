// Big art on a small screen is kept at the size it is shown, and made again at full size when
// the screen grows; small art always keeps its own size.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/render/SpriteTextures.h"
#include "support/TestWorld.h"

namespace {

struct Textures : testing_world::TestWorld {
  Textures() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    textures = std::make_unique<eng::SpriteTextures>(sdl, engine.assets);
  }
  ~Textures() {
    textures.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  // Size and mean colour (per channel) of the sprite's texture.
  struct Look {
    int w = 0, h = 0;
    double mean[4] = {0, 0, 0, 0};
  };
  Look Of(const char* name) {
    Look look;
    SDL_Texture* t = textures->Get(*engine.assets.FindSprite(name));
    if (!t) return look;
    SDL_QueryTexture(t, nullptr, nullptr, &look.w, &look.h);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return look;
    for (int y = 0; y < look.h; ++y)
      for (int x = 0; x < look.w; ++x) {
        const uint32_t px = static_cast<const uint32_t*>(pixels)[y * pitch / 4 + x];
        for (int c = 0; c < 4; ++c) look.mean[c] += (px >> (8 * c)) & 0xff;
      }
    SDL_UnlockTexture(t);
    for (double& m : look.mean) m /= static_cast<double>(look.w) * look.h;
    return look;
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<eng::SpriteTextures> textures;
};

}  // namespace

TEST(SpriteTextures, LargeArtShrinksForASmallScreenAndGrowsBack) {
  Textures t;
  const Textures::Look full = t.Of("bg_kitchen");
  ASSERT_EQ(full.w, 1920);
  t.textures->Clear();
  t.textures->SetOutputScale(0.5f);
  const Textures::Look half = t.Of("bg_kitchen");
  EXPECT_EQ(half.w, 960);
  EXPECT_EQ(half.h, 540);
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(half.mean[c], full.mean[c], 1.5) << "channel " << c;  // the same picture
  EXPECT_EQ(t.Of("btn_play").w, t.engine.assets.FindSprite("btn_play")->w);  // small art keeps its size
  t.textures->SetOutputScale(1.0f);
  EXPECT_EQ(t.Of("bg_kitchen").w, 1920);
}
