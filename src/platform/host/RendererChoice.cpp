/*
 * Creates an accelerated renderer first, then reads the GL driver's name from its live context to
 * decide whether to keep it. The name can only be asked for once that renderer exists, so a
 * rejected one is made and then destroyed.
 */
#include "platform/host/RendererChoice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/Log.h"

namespace eng {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in the GL headers

// The GL driver's name for the renderer's context (current once the renderer is made), or
// empty when the renderer is not a GL one.
std::string GlRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool IsCpuRasteriser(const std::string& glRenderer) {
  std::string lower = glRenderer;
  // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF,
  // which a plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  const char* forced = SDL_getenv("SDL_RENDER_DRIVER");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    Log::Write(std::string("No GPU renderer (") + SDL_GetError() + "); drawing in software");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (forced && *forced) return renderer;
  // An empty name, from a renderer that is not GL or a failed lookup, matches no rasteriser, so
  // that renderer is kept.
  const std::string gl = GlRendererOf(renderer);
  if (!IsCpuRasteriser(gl)) return renderer;
  // SDL allows one renderer per window, so the first must go before the software one is made. The
  // name was copied into a string and outlives the context.
  SDL_DestroyRenderer(renderer);
  SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (software) Log::Write("The GPU renderer runs on the CPU (" + gl + "); drawing in software instead");
  return software;
}

}  // namespace eng
