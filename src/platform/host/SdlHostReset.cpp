// SdlHost::ResetRenderer: the browser build's way back after a lost WebGL context. The
// textures made before the loss are gone with it, so the renderer and its caches start over;
// the sprites and text are made again as the next frames draw them.
#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/host/SdlHost.h"
#include "platform/render/Renderer.h"

namespace eng {

bool SdlHost::ResetRenderer() {
  if (!window_) return false;
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    Log::Write(std::string("The renderer cannot be made again: ") + SDL_GetError());
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdlRenderer_, engine_);
  Log::Write("Drawing again after the graphics context came back");
  return true;
}

}  // namespace eng
