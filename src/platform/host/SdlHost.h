#pragma once
// The SDL2 host: a resizable window titled "Samosa Kitchen" with a GPU renderer (software
// when there is no GPU), the 1920x1080 design screen letterboxed into it, mouse and touch as
// the one pointer, Escape (and the phone's back key) as key 27, F11 for full screen, and
// SDL_mixer audio. Headless, it opens no window: SDL's dummy video driver and a software
// renderer on a 1920x1080 surface draw only the frames that screenshots need.
//
// A windowed frame is one call, HostFrame(), so that a browser build can have the page call
// it back instead of running a loop:
//   while (host.HostFrame()) {}
// Frames are paced by the clock (FramePacer), never by the driver's word on vertical sync: in
// a loop HostFrame sleeps until the next frame is due; called back (`callbackPacing`) it skips
// the calls that come too early. A hidden or minimised window draws nothing, and its engine
// frames come about ten times a second, asleep in between.
// The engine frame inside it keeps the engine's order (Engine.h); drawing and presenting are
// its step 7, the render hook.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/SceneManager.h"
#include "platform/host/FramePacer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class Engine;
class MixerAudio;
class Renderer;
class Rumble;
class SceneShots;

struct HostSettings {
  bool headless = false;
  bool audio = false;                          // audible even when headless
  std::string shotsDir;                        // one PNG per scene (see SceneShots); empty: none
  std::string screenshot;                      // the last frame as a PNG at Close; empty: none
  int windowWidth = 1280, windowHeight = 720;  // first window size, pixels
  double fps = 60;                             // windowed frame rate
  bool callbackPacing = false;                 // HostFrame is called back at the caller's rate: early calls do nothing
  double speed = 1;                            // windowed: game seconds per second of the clock (a faster test)
};

class SdlHost {
 public:
  explicit SdlHost(Engine& engine);
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  /// Opens the window (or the headless drawing surface when screenshots are asked for) and
  /// the audio, and hooks drawing into the engine; false with `error` set when SDL fails.
  /// Call before the first scene loads, so that its screenshot is timed from its load.
  bool Open(const HostSettings& settings, std::string& error);
  /// One windowed frame: platform events, `beforeFrame`, the engine frame with the real time
  /// step (at most 0.1 s), drawing and presenting. False once the window was closed or the
  /// game asked to quit.
  bool HostFrame();
  /// Writes the last-frame screenshot and any scene shot still owed, then closes SDL.
  void Close();

  /// Runs before each windowed engine frame (scripted input).
  std::function<void()> beforeFrame;
  bool Windowed() const { return window_ != nullptr; }
  /// Frames drawn so far (windowed, or headless for screenshots).
  long DrawnFrames() const { return drawnFrames_; }
  SDL_Window* Window() const { return window_; }
  /// Lets the renderer and every texture go, for when their GPU context is gone (a browser
  /// that lost its WebGL context), and makes the window again; frames draw nothing until
  /// ResetRenderer. False when the window could not be made again.
  bool DropRenderer();
  /// Makes the renderer and every texture again, for when the old ones are gone (a browser
  /// that gave a lost WebGL context back); false when that failed.
  bool ResetRenderer();
  /// On in the browser until the files fetched after the first picture are in: art and
  /// sound whose files are not there yet are waited for, not faults (PageCache, MixerAudio).
  void SetFilesArriving(bool on);
  /// A frame drew without art still on its way: the page should wait for it.
  bool WaitsForFiles() const;
  /// The files are in: the sound that waited for them starts, and what was drawn without
  /// its art is made again.
  void FilesArrived();
  /// After the page held the game: the next frame steps 1/60 s, as the first one does, so the
  /// time it stood still is not played at once.
  void RestartClock();

 private:
  void Render();
  void Pump();
  void PointerAt(float windowX, float windowY);
  bool SaveOutput(const std::string& path);
  bool Hidden() const;
  static double Now();

  Engine& engine_;
  HostSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless drawing target
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<MixerAudio> audio_;
  std::unique_ptr<Rumble> rumble_;
  std::unique_ptr<SceneShots> shots_;
  static constexpr double kHiddenFps = 10;
  FramePacer pacer_;
  FramePacer hiddenPacer_{kHiddenFps};
  bool hidden_ = false;
  long drawnFrames_ = 0;
  bool quit_ = false;
  bool videoInit_ = false;
  bool filesArriving_ = false;
  long long activeFinger_ = -1;  // the touch that drives the pointer; -1: none
  unsigned long long lastCounter_ = 0;
  bool closed_ = false;
  int loadedHook_ = -1, sweepHook_ = -1;  // our entries in engine.scenes.onLoaded
};

}  // namespace eng
