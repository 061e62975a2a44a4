#include "content/Png.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>

namespace content {

bool SavePng(const Image& img, const std::string& path) {
  // SDL only reads the pixels here, so lending it our buffer is safe.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.Data()), img.Width(), img.Height(),
                                                      32, img.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    std::fprintf(stderr, "png: %s\n", SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "png: %s: %s\n", path.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace content
