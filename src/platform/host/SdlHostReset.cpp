// SdlHost::DropRenderer and ResetRenderer: the browser build's way through a lost WebGL
// context. The textures made before the loss go with it: the renderer and its caches are let
// go while the context is lost (deleting textures then is silent; in the context given back
// it would warn about every one), and start over once it is back, the sprites and text made
// again as the next frames draw them. And the files the page fetches after its first
// picture: what was drawn before its art was in starts over the same way.
#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/host/MixerAudio.h"
#include "platform/host/SdlHost.h"
#include "platform/render/Renderer.h"

namespace eng {

bool SdlHost::DropRenderer() {
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  sdlRenderer_ = nullptr;
  if (!window_) return false;
  // In the page, letting the GL context go also takes the canvas's touch and mouse listeners
  // with it: a new window, made at once, puts them back before the next touch event comes
  // (a finger that is down stays down).
  const Uint32 flags =
      SDL_GetWindowFlags(window_) & (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  int w = settings_.windowWidth, h = settings_.windowHeight;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_DestroyWindow(window_);
  window_ = SDL_CreateWindow("Samosa Kitchen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) Log::Write(std::string("The window cannot be made again: ") + SDL_GetError());
  return window_ != nullptr;
}

bool SdlHost::ResetRenderer() {
  if (sdlRenderer_ && !DropRenderer()) return false;  // given back before its loss was seen
  if (!window_) return false;
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    Log::Write(std::string("The renderer cannot be made again: ") + SDL_GetError());
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdlRenderer_, engine_, surface_);
  renderer_->SetBackground(true);
  renderer_->Sprites().Pages().SetArriving(filesArriving_);
  Log::Write("Drawing again after the graphics context came back");
  return true;
}

void SdlHost::SetFilesArriving(bool on) {
  filesArriving_ = on;
  if (renderer_) renderer_->Sprites().Pages().SetArriving(on);
  if (audio_) audio_->SetFilesArriving(on);
}

bool SdlHost::WaitsForFiles() const { return filesArriving_ && renderer_ && renderer_->Sprites().Pages().Missed(); }

void SdlHost::FilesArrived() {
  const bool missed = WaitsForFiles();
  SetFilesArriving(false);
  if (audio_) audio_->FilesArrived();
  if (missed) {
    // The textures (and the software renderer's pictures) drawn without their page.
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, engine_, surface_);
    renderer_->SetBackground(window_ != nullptr);
  }
}

}  // namespace eng
