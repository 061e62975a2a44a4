#pragma once
// The device's vibration, for the engine's vibrate hook. In the browser it is the page's
// vibration call (phones that have one; others ignore it); natively the first haptic device
// that can rumble, else the first game controller that can, opened on the first use; with
// neither, nothing happens.
struct _SDL_Haptic;
struct _SDL_GameController;

namespace eng {

class Rumble {
 public:
  Rumble() = default;
  ~Rumble();
  Rumble(const Rumble&) = delete;
  Rumble& operator=(const Rumble&) = delete;

  /// Vibrates for `ms` milliseconds where the device can.
  void Play(int ms);

 private:
  void OpenDevice();
  bool tried_ = false;
  bool hapticInit_ = false, controllerInit_ = false;
  _SDL_Haptic* haptic_ = nullptr;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace eng
