/*
 * Sends a vibration to the browser page or, natively, to one device found on the first request and
 * kept open until destruction. A haptic device is preferred, and controllers are searched only
 * when no haptic device can rumble.
 */
#include "platform/host/Rumble.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

Rumble::~Rumble() {
  // Devices are closed before the subsystems they belong to are shut down.
  if (haptic_) SDL_HapticClose(haptic_);
  if (controller_) SDL_GameControllerClose(controller_);
  if (hapticInit_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  if (controllerInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Rumble::OpenDevice() {
  // Set before the search, so a search that finds nothing is not repeated on every call.
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    hapticInit_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
      haptic_ = SDL_HapticOpen(i);
      // A device that opens but cannot rumble is closed and cleared, which lets the loop try the
      // next one.
      if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
      }
    }
  }
  if (haptic_) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  controllerInit_ = true;
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller_ = SDL_GameControllerOpen(i);
    if (controller_ && !SDL_GameControllerHasRumble(controller_)) {
      SDL_GameControllerClose(controller_);
      controller_ = nullptr;
    }
  }
}

void Rumble::Play(int ms) {
  // A negative length would become a huge unsigned one in the casts below: -1 turns into
  // 4294967295 ms.
  if (ms <= 0) return;
#ifdef __EMSCRIPTEN__
  // Browsers refuse (with a warning) to vibrate before the player's first tap.
  EM_ASM(
      {
        var active = !navigator.userActivation || navigator.userActivation.hasBeenActive;
        try {
          if (navigator.vibrate && active) navigator.vibrate($0);
        } catch (e) {
        }
      },
      ms);
#else
  if (!tried_) OpenDevice();
  if (haptic_)
    SDL_HapticRumblePlay(haptic_, 0.6f, static_cast<Uint32>(ms));
  else if (controller_)
    SDL_GameControllerRumble(controller_, 0x9000, 0x9000, static_cast<Uint32>(ms));
#endif
}

}  // namespace eng
