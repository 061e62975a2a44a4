#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/render/PixelBlit.h"

namespace {

// A surface of random pixels; every alpha value appears, and runs of clear and opaque ones.
SDL_Surface* Noise(int w, int h, Uint32 format, unsigned seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t px = rng();
      const int i = y * w + x;
      if (i < 256) px = (px & 0x00ffffff) | static_cast<uint32_t>(i) << 24;  // every alpha
      if (y % 5 == 1) px &= 0x00ffffff;                                      // a clear row
      if (y % 5 == 2) px |= 0xff000000;                                      // an opaque row
      row[x] = px;
    }
  }
  return s;
}

SDL_Surface* CopyOf(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, s->format->format, 0); }

eng::blit::Pixels At(SDL_Surface* s, int x, int y) {
  return {reinterpret_cast<uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch) + x, s->pitch};
}

}  // namespace

// Each way of copying, onto both kinds of screen, gives what SDL's own blit of the same part
// gives, byte for byte: rows that are not a multiple of four, a part of a larger picture; and
// so does each blend done over the layer the screen was copied from, whatever the screen held;
// eight pixels at a time (where the machine can) and four.
TEST(PixelBlit, DrawsWhatSdlDraws) {
  if (!eng::blit::kMatchesSdl) GTEST_SKIP() << "SDL draws every copy itself here";
  struct Case {
    const char* name;
    SDL_BlendMode mode;
    uint8_t rgba[4];
  };
  const Case cases[] = {
      {"plain copy", SDL_BLENDMODE_NONE, {255, 255, 255, 255}},
      {"blend", SDL_BLENDMODE_BLEND, {255, 255, 255, 255}},
      {"tinted particle", SDL_BLENDMODE_BLEND, {254, 120, 3, 254}},
      {"faded", SDL_BLENDMODE_BLEND, {255, 255, 255, 77}},
      {"tinted, unfaded", SDL_BLENDMODE_BLEND, {0, 200, 255, 255}},
      {"all but gone", SDL_BLENDMODE_BLEND, {254, 254, 254, 1}},
  };
  const SDL_Rect part{3, 2, 37, 23};  // of a 45 x 30 picture
  for (const bool narrow : {false, true})
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " onto " + SDL_GetPixelFormatName(format) +
                     (narrow ? ", four at a time" : ""));
        eng::blit::NarrowSums(narrow);
        SDL_Surface* src = Noise(45, 30, SDL_PIXELFORMAT_ARGB8888, 7);
        // The layer under the screen (its alpha kept), and the screen as a copy of it puts it there.
        SDL_Surface* layer = Noise(50, 30, SDL_PIXELFORMAT_ARGB8888, 11);
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, 50, 30, 32, format);
        const uint32_t mask = format == SDL_PIXELFORMAT_ARGB8888 ? ~0u : 0x00ffffffu;
        eng::blit::Copy({At(layer, 0, 0).first, layer->pitch}, At(theirs, 0, 0), 50, 30, mask);
        SDL_Surface* ours = CopyOf(theirs);
        SDL_Surface* over = Noise(50, 30, format, 13);  // drawn over the layer, whatever it showed
        SDL_SetSurfaceBlendMode(src, c.mode);
        SDL_SetSurfaceColorMod(src, c.rgba[0], c.rgba[1], c.rgba[2]);
        SDL_SetSurfaceAlphaMod(src, c.rgba[3]);
        SDL_Rect to{5, 4, part.w, part.h};
        ASSERT_EQ(SDL_BlitSurface(src, &part, theirs, &to), 0);
        const eng::blit::ConstPixels from{At(src, part.x, part.y).first, src->pitch};
        const bool screenAlpha = format == SDL_PIXELFORMAT_ARGB8888;
        const bool plain = c.rgba[0] == 255 && c.rgba[1] == 255 && c.rgba[2] == 255 && c.rgba[3] == 255;
        const eng::blit::ConstPixels under{At(layer, 5, 4).first, layer->pitch};
        if (c.mode == SDL_BLENDMODE_NONE) {
          eng::blit::Copy(from, At(ours, 5, 4), part.w, part.h, mask);
          eng::blit::Copy(from, At(over, 5, 4), part.w, part.h, mask);
        } else if (plain) {
          eng::blit::Blend(from, At(ours, 5, 4), part.w, part.h);
          eng::blit::BlendOver(from, under, At(over, 5, 4), part.w, part.h, mask);
        } else {
          eng::blit::TintBlend(from, At(ours, 5, 4), part.w, part.h, c.rgba, screenAlpha);
          eng::blit::TintBlendOver(from, under, At(over, 5, 4), part.w, part.h, c.rgba, screenAlpha, mask);
        }
        int wrong = 0;
        for (int y = 0; y < theirs->h && wrong < 5; ++y)
          for (int x = 0; x < theirs->w && wrong < 5; ++x) {
            const uint32_t a = *At(theirs, x, y).first, b = *At(ours, x, y).first;
            if (a != b) ++wrong, ADD_FAILURE() << x << "," << y << ": SDL " << std::hex << a << ", ours " << b;
            // Over the layer: the same within the copy.
            const bool inside = x >= to.x && y >= to.y && x < to.x + to.w && y < to.y + to.h;
            const uint32_t o = *At(over, x, y).first;
            if (inside && a != o)
              ++wrong, ADD_FAILURE() << x << "," << y << ": SDL " << std::hex << a << ", over " << o;
          }
        SDL_FreeSurface(layer);
        SDL_FreeSurface(over);
        SDL_FreeSurface(src);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(ours);
      }
    }
  eng::blit::NarrowSums(false);
}

// The plain sums of one pixel, the ends of every row, over every alpha against SDL's blend.
TEST(PixelBlit, OnePixelSumsAreSdls) {
  if (!eng::blit::kMatchesSdl) GTEST_SKIP() << "SDL draws every copy itself here";
  SDL_Surface* src = Noise(256, 64, SDL_PIXELFORMAT_ARGB8888, 3);
  SDL_Surface* dst = Noise(256, 64, SDL_PIXELFORMAT_ARGB8888, 5);
  SDL_Surface* before = CopyOf(dst);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x)
      ASSERT_EQ(eng::blit::BlendPixel(*At(src, x, y).first, *At(before, x, y).first), *At(dst, x, y).first)
          << x << "," << y;
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  SDL_FreeSurface(before);
}
