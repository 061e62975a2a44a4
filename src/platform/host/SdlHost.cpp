#include "platform/host/SdlHost.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/host/MixerAudio.h"
#include "platform/host/RendererChoice.h"
#include "platform/host/Rumble.h"
#include "platform/host/SceneShots.h"
#include "platform/render/Renderer.h"
#include "platform/services/Ads.h"

namespace eng {

namespace {
constexpr double kFirstStep = 1.0 / 60.0;
constexpr double kLongestStep = 0.1;  // after a stall the game slows down rather than jumps
}  // namespace

SdlHost::SdlHost(Engine& engine) : engine_(engine) {}

SdlHost::~SdlHost() { Close(); }

bool SdlHost::Open(const HostSettings& settings, std::string& error) {
  settings_ = settings;
  pacer_ = FramePacer(settings.fps);
  const bool draws = !settings.headless || !settings.shotsDir.empty() || !settings.screenshot.empty();
  if (settings.headless) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  // Touches arrive as touches; the copies SDL would make of them as mouse events are not wanted.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The software renderer draws into the window's own surface; left alone, SDL would show
  // that surface through an OpenGL texture, loading a whole GL stack just to present.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  if (draws) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return error = std::string("SDL video: ") + SDL_GetError(), false;
    videoInit_ = true;
  }
  // With no display SDL falls back on its own to drivers that show nothing; a window there
  // would play unseen, so say so instead (a driver asked for by name is taken as meant).
  if (!settings.headless && !SDL_getenv("SDL_VIDEODRIVER")) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy" || name.empty())
      return error = "no display found (SDL video driver '" + name + "'); run with --headless", false;
  }

  if (!settings.headless) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // The page draws only through WebGL: a window made for it at once is not made a second
    // time by the renderer (each time resizing the canvas, which costs the browser a new
    // drawing buffer).
    flags |= SDL_WINDOW_OPENGL;
#endif
    window_ = SDL_CreateWindow("Samosa Kitchen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.windowWidth,
                               settings.windowHeight, flags);
    if (!window_) return error = std::string("window: ") + SDL_GetError(), false;
    SDL_SetWindowMinimumSize(window_, 320, 180);
    sdlRenderer_ = CreateWindowRenderer(window_);
    if (!sdlRenderer_) return error = std::string("renderer: ") + SDL_GetError(), false;
    engine_.openUrlHook = [](const std::string& url) {
      if (SDL_OpenURL(url.c_str()) != 0) Log::Write("Cannot open " + url + ": " + SDL_GetError());
    };
    rumble_ = std::make_unique<Rumble>();
    engine_.vibrateHook = [this](int ms) { rumble_->Play(ms); };
  } else if (draws) {
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, engine_.screenWidth, engine_.screenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return error = std::string("surface: ") + SDL_GetError(), false;
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) return error = std::string("software renderer: ") + SDL_GetError(), false;
  }
  if (sdlRenderer_) renderer_ = std::make_unique<Renderer>(sdlRenderer_, engine_, surface_);
  // In a window, a new scene's art and texts are made off the frame; headless screenshots wait for them.
  if (renderer_ && window_) renderer_->SetBackground(true);

  if (!settings.headless || settings.audio) {
    auto mixer = std::make_unique<MixerAudio>();
    std::string why;
    if (mixer->Open(why)) {
      audio_ = std::move(mixer);
      engine_.audio = audio_.get();
    } else {
      Log::Write("No sound: " + why);
    }
  }

  if (!settings.shotsDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(settings.shotsDir, ec);
    shots_ = std::make_unique<SceneShots>(settings.shotsDir);
    loadedHook_ = static_cast<int>(engine_.scenes.onLoaded.size());
    engine_.scenes.onLoaded.push_back([this](const std::string& name) { shots_->SceneLoaded(name, engine_.realtime); });
    engine_.Ads().onCreativeShown.push_back(
        [this](ads::AdKind kind) { shots_->AdShown(ads::KindName(kind), engine_.realtime); });
  }
  if (renderer_) {
    engine_.renderHook = [this] { Render(); };
    // A new scene's first frame decides which art stays: the last scene's goes.
    sweepHook_ = static_cast<int>(engine_.scenes.onLoaded.size());
    engine_.scenes.onLoaded.push_back([this](const std::string&) {
      if (renderer_) renderer_->Sprites().SweepBeforeNextFrame();
    });
  }
  return true;
}

void SdlHost::Render() {
  const bool shotDue =
      shots_ && shots_->Due(engine_.realtime, engine_.scenes.HasPendingLoad() || engine_.quitRequested);
  const bool adShotDue = shots_ && shots_->AdDue(engine_.realtime);
  // Headless frames are drawn only for a screenshot: the fixed-step run stays fast. Nobody
  // sees a hidden window.
  if (!renderer_ || ((!window_ || hidden_) && !shotDue && !adShotDue)) return;  // no renderer: a lost context
  renderer_->Draw(engine_);
  ++drawnFrames_;
  if (shotDue) SaveOutput(shots_->Take());
  if (adShotDue) SaveOutput(shots_->TakeAd());
  if (window_) SDL_RenderPresent(sdlRenderer_);
}

bool SdlHost::SaveOutput(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok =
      shot && SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // Keep the picture opaque whatever the blending left in the alpha channel.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    ok = rgb && IMG_SavePNG(rgb, path.c_str()) == 0;
    if (rgb) SDL_FreeSurface(rgb);
  }
  if (shot) SDL_FreeSurface(shot);
  Log::Write(ok ? "Screenshot " + path : "Screenshot " + path + " failed: " + SDL_GetError());
  return ok;
}

void SdlHost::PointerAt(float windowX, float windowY) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const Letterbox box(w, h, engine_.screenWidth, engine_.screenHeight);
  engine_.input.MovePointer(box.WindowToDesign({windowX, windowY}));
}

void SdlHost::Pump() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_KEYDOWN:
        if (ev.key.repeat) break;
        if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)
          engine_.input.PressKey(kKeyEscape);
        else if (ev.key.keysym.sym == SDLK_F11) {
          const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID)
          PointerAt(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        PointerAt(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
        if (ev.type == SDL_MOUSEBUTTONDOWN)
          engine_.input.PressPointer();
        else
          engine_.input.ReleasePointer();
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The first finger down is the pointer until it lifts; other fingers are ignored.
        if (ev.type == SDL_FINGERDOWN && activeFinger_ < 0) activeFinger_ = static_cast<long long>(ev.tfinger.fingerId);
        if (static_cast<long long>(ev.tfinger.fingerId) != activeFinger_) break;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        PointerAt(ev.tfinger.x * w, ev.tfinger.y * h);
        if (ev.type == SDL_FINGERDOWN) engine_.input.PressPointer();
        if (ev.type == SDL_FINGERUP) {
          engine_.input.ReleasePointer();
          activeFinger_ = -1;
        }
        break;
      }
      default:
        break;
    }
  }
}

double SdlHost::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlHost::Hidden() const { return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0; }

bool SdlHost::HostFrame() {
  if (!window_ || quit_) return false;
  const double start = Now();
  if (settings_.callbackPacing && !(hidden_ ? hiddenPacer_ : pacer_).Due(start)) return true;  // not yet
  const Uint64 now = SDL_GetPerformanceCounter();
  double dt = kFirstStep;
  if (lastCounter_ != 0)
    dt = std::clamp(static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency()), 0.0,
                    kLongestStep);
  dt *= settings_.speed;
  lastCounter_ = now;

  Pump();
  if (quit_) return false;
  const bool wasHidden = hidden_;
  hidden_ = Hidden();
  if (hidden_ != wasHidden) (hidden_ ? hiddenPacer_ : pacer_).Restart();
  if (beforeFrame) beforeFrame();
  engine_.Frame(dt);

  if (!settings_.callbackPacing) {
    // Whatever the driver claims, the clock decides: SDL's software renderer reports vsync
    // and returns from presenting at once.
    const double wake = (hidden_ ? hiddenPacer_ : pacer_).NextFrameAt(Now());
    if (hidden_) {
      // Asleep until the next slow frame, or until the window is shown again.
      const int ms = static_cast<int>((wake - Now()) * 1000);
      if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    } else if (const double left = wake - Now(); left > 0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
  }
  return !quit_ && !engine_.quitRequested;
}

void SdlHost::RestartClock() {
  lastCounter_ = 0;
  (hidden_ ? hiddenPacer_ : pacer_).Restart();
}

void SdlHost::Close() {
  if (closed_) return;
  closed_ = true;
  if (renderer_) {
    const bool owed = shots_ && shots_->Due(engine_.realtime, true);
    if (owed || !settings_.screenshot.empty()) renderer_->Draw(engine_);
    if (owed) SaveOutput(shots_->Take());
    if (!settings_.screenshot.empty()) {
      std::error_code ec;
      const auto parent = std::filesystem::path(settings_.screenshot).parent_path();
      if (!parent.empty()) std::filesystem::create_directories(parent, ec);
      SaveOutput(settings_.screenshot);
    }
  }
  engine_.renderHook = nullptr;
  engine_.openUrlHook = nullptr;
  engine_.vibrateHook = nullptr;
  rumble_.reset();
  for (int hook : {loadedHook_, sweepHook_})  // the shots and the sweep go with the host
    if (hook >= 0 && hook < static_cast<int>(engine_.scenes.onLoaded.size()))
      engine_.scenes.onLoaded[hook] = [](const std::string&) {};
  if (shots_ && engine_.HasAds()) engine_.Ads().onCreativeShown.clear();  // only the host hooks it
  if (engine_.audio == audio_.get()) engine_.audio = nullptr;
  audio_.reset();
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  sdlRenderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInit_ = false;
}

}  // namespace eng
