// A GUI button copied from its kept texture puts down the pixels its triangles do when drawn
// in place (SDL's shading may round a colour a unit the other way), at any fraction of a pixel, over any background;
// the texture is made once, and a button cut by the output's edge is drawn in place.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/render/ButtonFaces.h"

namespace {

constexpr int kW = 160, kH = 90;
constexpr eng::Color kRim{0.42f, 0.20f, 0.06f, 1}, kTop{1.0f, 0.72f, 0.25f, 1}, kBottom{0.96f, 0.52f, 0.10f, 1};

// Draws `buttons` frames of the same button over a striped background, with or without the
// kept textures; the last frame's pixels.
std::vector<uint32_t> Drawn(bool cached, float x, float y, float w, float h, int frames, size_t* faces = nullptr) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<uint32_t> out;
  {
    eng::ButtonFaces buttons(renderer, cached);
    for (int i = 0; i < frames; ++i) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      for (int stripe = 0; stripe < kW; stripe += 8) {
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(stripe), 90, static_cast<Uint8>(255 - stripe), 255);
        const SDL_Rect r{stripe, 0, 8, kH};
        SDL_RenderFillRect(renderer, &r);
      }
      buttons.Draw(x, y, w, h, 3, kRim, kTop, kBottom);
      buttons.EndFrame();
    }
    SDL_RenderPresent(renderer);
    if (faces) *faces = buttons.Count();
  }
  out.resize(static_cast<size_t>(kW) * kH);
  for (int row = 0; row < kH; ++row)
    std::memcpy(out.data() + static_cast<size_t>(row) * kW,
                static_cast<const char*>(surface->pixels) + row * surface->pitch, kW * 4);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return out;
}

TEST(ButtonFacesTest, KeptTextureDrawsTheSamePixelsAsTheTriangles) {
  struct Case {
    float x, y, w, h;
    bool kept;  // wholly inside the output, with room round it
  } cases[] = {{10, 10, 120, 50, true},
               {10.25f, 7.6f, 119.5f, 48.3f, true},
               {-20.5f, 40.75f, 100, 70, false},
               {30.9f, 0.1f, 20, 12, false},
               {137.5f, 60.2f, 20, 27, true}};
  for (const Case& c : cases) {
    size_t faces = 0;
    const std::vector<uint32_t> kept = Drawn(true, c.x, c.y, c.w, c.h, 3, &faces);
    const std::vector<uint32_t> drawn = Drawn(false, c.x, c.y, c.w, c.h, 1);
    int differ = 0, first = -1;
    for (size_t i = 0; i < kept.size(); ++i)
      for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>(kept[i] >> shift & 0xff) - static_cast<int>(drawn[i] >> shift & 0xff)) > 1) {
          first = first < 0 ? static_cast<int>(i) : first, ++differ;
          break;
        }
    EXPECT_EQ(differ, 0) << c.x << "," << c.y << " " << c.w << "x" << c.h << ": first at " << first % kW << ","
                         << first / kW << " " << std::hex << (first >= 0 ? kept[first] : 0) << " against "
                         << (first >= 0 ? drawn[first] : 0);
    EXPECT_EQ(faces, c.kept ? 1u : 0u);  // one texture for the three frames; at the edge: none
  }
}

TEST(ButtonFacesTest, FadedColoursAreDrawnInPlace) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    eng::ButtonFaces buttons(renderer, true);
    buttons.Draw(10, 10, 100, 40, 3, kRim, {1, 1, 1, 0.5f}, kBottom);
    EXPECT_EQ(buttons.Count(), 0u);  // what blends as it is drawn keeps no texture
    buttons.Draw(10, 10, 100, 40, 3, kRim, kTop, kBottom);
    EXPECT_EQ(buttons.Count(), 1u);
    for (int i = 0; i < 300; ++i) buttons.EndFrame();
    EXPECT_EQ(buttons.Count(), 0u);  // unused for a while: freed
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
