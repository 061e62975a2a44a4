// The `samosa` program: reads the command line, opens the catalogue and the scene index,
// and runs the game — in a window, or headless at a fixed 1/60 s step as fast as it can.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Autoplay.h"
#include "app/Check.h"
#include "app/Dump.h"
#include "app/InputScript.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/FileIo.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/host/BrowserPage.h"
#include "platform/host/CaptureAudio.h"
#include "platform/host/SdlHost.h"
#include "platform/services/Prefs.h"
#include "platform/services/Settings.h"
#include "platform/services/Texts.h"
#include "samosa_paths.h"
#include "scene_flow/ParentsGate.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

std::string DefaultPrefsPath() {
  // The user's data directory, as the desktop conventions have it.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/samosa-kitchen/prefs.json";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/samosa-kitchen/prefs.json";
  return "samosa-prefs.json";
}

// In a window the goal scene stays up a moment, so whoever watches sees the recipe's end.
constexpr double kGoalShown = 3.0;

bool ShouldStop(const app::Options& o, const eng::Engine& e, const app::Autoplay& autoplay, bool windowed) {
  if (e.quitRequested) return true;
  if (o.autoplay > 0 && autoplay.state() == app::Autoplay::State::Reached)
    return !windowed || e.time >= autoplay.ReachedAt() + kGoalShown;
  if (o.autoplay > 0 && autoplay.state() != app::Autoplay::State::Playing) return true;
  if (o.frames >= 0 && e.frameCount >= o.frames) return true;
  if (o.seconds >= 0 && e.time + kStep * 0.5 > o.seconds && e.frameCount > 0) return true;
  return false;
}

// After the last frame: closes the host, says how the autoplay ended, saves the
// preferences and writes the dump; the program's exit status.
int Finish(const app::Options& opts, eng::Engine& engine, eng::SdlHost& host, const app::Autoplay& autoplay,
           const app::Monkey& monkey) {
  host.Close();

  int status = 0;
  if (opts.autoplay > 0) {
    if (autoplay.state() == app::Autoplay::State::Playing) {
      std::printf("autoplay: did not reach %s by t=%.2f s (in %s)\n", opts.goal.c_str(), engine.time,
                  engine.scenes.ActiveName().c_str());
      status = 1;
    } else {
      std::printf("%s\n", autoplay.Outcome().c_str());
      status = autoplay.state() == app::Autoplay::State::Reached ? 0 : 1;
    }
    std::fflush(stdout);
  }

  if (opts.monkey > 0) {
    // What the simulated child got to: the benchmark reads this line.
    std::printf("monkey: %d taps, %d drags; parents' gate opened %d times, passed %d times\n", monkey.Taps(),
                monkey.Drags(), ParentsGate::Openings(), ParentsGate::Passes());
    std::fflush(stdout);
  }
  engine.prefs.Flush();
  if (!opts.dump.empty()) {
    std::ofstream out(opts.dump, std::ios::binary);
    out << app::DumpScenes(engine);
    if (!out) {
      std::fprintf(stderr, "samosa: cannot write %s\n", opts.dump.c_str());
      return 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options opts;
  std::string error;
  if (!app::ParseOptions(argc, argv, opts, error)) {
    if (!error.empty()) std::fprintf(stderr, "samosa: %s\n", error.c_str());
    std::fputs(app::Usage(), error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }

  eng::Engine engine;
  const std::string genDir = opts.gen.empty() ? SAMOSA_GEN_DIR : opts.gen;
  const std::string sceneDir = opts.assets.empty() ? std::string(SAMOSA_ASSET_DIR) + "/scenes" : opts.assets;
  const std::string settingsFile =
      opts.settings.empty() ? std::string(SAMOSA_ASSET_DIR) + "/settings.json" : opts.settings;
  // The caches' temporary files that copies of the game killed while writing left behind.
  eng::RemoveStaleTemporaries(genDir);
  eng::RemoveStaleTemporaries(genDir + "/shown");
  bool ok = engine.assets.LoadGenerated(genDir, error);
  if (!ok) std::fprintf(stderr, "samosa: catalogue: %s\n", error.c_str());
  if (!engine.scenes.OpenIndex(sceneDir, error)) {
    std::fprintf(stderr, "samosa: %s\n", error.c_str());
    return 1;
  }

  if (opts.shortFloats) return app::WriteFloatsShort(app::SceneDataFiles(engine.scenes)) ? 0 : 1;
  if (opts.check) {
    std::vector<std::string> warnings;
    const auto errors = app::CheckAll(engine, settingsFile, &warnings);
    for (auto& w : warnings) std::printf("%s\n", w.c_str());
    for (auto& e : errors) std::printf("%s\n", e.c_str());
    if (!ok || !errors.empty()) {
      std::printf("check: %zu error(s)\n", errors.size() + (ok ? 0 : 1));
      return 1;
    }
    std::printf("check: %zu scenes, the catalogues and the settings are fine\n", engine.scenes.SceneNames().size());
    return 0;
  }
  if (!ok) return 1;

  // A bad settings key is reported and keeps its built-in value: the game still starts.
  for (auto& e : eng::LoadSettings(settingsFile, engine.settings))
    std::fprintf(stderr, "samosa: settings: %s\n", e.c_str());

  // The grown-ups' texts: the language asked for, else the system's; English otherwise.
  std::string language = opts.lang.empty() ? eng::Texts::SystemLanguage() : opts.lang;
#ifdef __EMSCRIPTEN__
  // The page draws text from glyphs baked one by one, which cannot join Hindi's letters and
  // vowel signs as the script wants: there the grown-ups read English until it can.
  if (language == "hi") language = "en";
#endif
  for (auto& e : engine.texts.Load(std::string(SAMOSA_ASSET_DIR) + "/lang", language))
    std::fprintf(stderr, "samosa: texts: %s\n", e.c_str());

  // The command line overrides the settings file's ad network.
  if (opts.ads == "fill") engine.settings.ads.fillRate = 1.0;
  if (opts.ads == "nofill") engine.settings.ads.fillRate = 0.0;
  if (opts.ads == "fail") engine.settings.ads.networkDown = true;
  if (opts.adLatency >= 0) engine.settings.ads.latency = opts.adLatency;

  if (opts.seed) eng::Random::Seed(*opts.seed);
  const std::string prefsPath = opts.prefs.empty() ? DefaultPrefsPath() : opts.prefs;
#ifdef __EMSCRIPTEN__
  eng::BrowserPage::RestorePrefs(prefsPath);  // the browser keeps the file in local storage
#endif
  engine.prefs.Open(prefsPath);

  app::InputScript script;
  if (!opts.input.empty() && !script.Load(opts.input, error)) {
    std::fprintf(stderr, "samosa: %s\n", error.c_str());
    return 2;
  }
  if (opts.trace)
    engine.scenes.onLoaded.push_back([&engine](const std::string& name) {
      std::printf("scene %s loaded at t=%.3f\n", name.c_str(), engine.time);
      std::fflush(stdout);
    });

  // The window (or, headless, the drawing surface for screenshots) opens before the first
  // scene loads, so that the first scene's screenshot is timed from its load.
  eng::SdlHost host(engine);
  eng::HostSettings hostSettings;
  hostSettings.headless = opts.headless;
  hostSettings.audio = opts.audio;
  hostSettings.shotsDir = opts.shots;
  hostSettings.screenshot = opts.screenshot;
#ifdef __EMSCRIPTEN__
  hostSettings.callbackPacing = true;  // the page's animation frames call HostFrame
#endif
  hostSettings.fps = opts.fps;
  hostSettings.speed = opts.speed;
  if (!host.Open(hostSettings, error)) {
    std::fprintf(stderr, "samosa: %s\n", error.c_str());
    return 1;
  }
#ifdef __EMSCRIPTEN__
  // The page fetches what the first scenes do not need once the first picture is up.
  host.SetFilesArriving(true);
#endif

  // Headless, the mixed sound can be kept and written out (--audio-out) to be listened to
  // and measured.
  std::unique_ptr<eng::CaptureAudio> capture;
  if (!opts.audioOut.empty()) {
    if (!opts.headless) {
      std::fprintf(stderr, "samosa: --audio-out needs --headless\n");
      return 2;
    }
    capture = std::make_unique<eng::CaptureAudio>();
    engine.audio = capture.get();
  }

  app::Autoplay autoplay({opts.autoplay, opts.goal, 20, opts.trace});
  if (opts.autoplay > 0) autoplay.Attach(engine);
#ifdef __EMSCRIPTEN__
  // In the browser the autoplay's presses go to the page, which plays them as touches.
  if (opts.autoplay > 0)
    autoplay.pointerOut = [](app::Autoplay::Pointer p, eng::Vec2 at) {
      eng::BrowserPage::Touch(static_cast<int>(p), at);
    };
#endif

  // The child simulator pokes between the script's and the autoplay's moves, never inside one.
  app::Monkey monkey(opts.monkey);
  auto feedInput = [&] {
    script.BeforeFrame(engine);
    const bool others = opts.autoplay > 0 && autoplay.Moving();
    const bool pointerFree = !others && !engine.input.PointerHeld() && !engine.input.PointerReleased();
    if (opts.monkey > 0) monkey.BeforeFrame(engine, pointerFree);
    // A press in the frame of another player's release would read as a tap: wait a frame.
    if (opts.autoplay > 0 && !monkey.Busy() && (autoplay.Moving() || !engine.input.PointerReleased()))
      autoplay.BeforeFrame(engine);
  };

  const std::string first = opts.scene.empty() ? engine.scenes.FirstScene() : opts.scene;
  if (!engine.scenes.LoadSceneNow(first)) return 1;

  if (host.Windowed()) {
    // In a window: real time steps, until the window closes or the game quits.
    host.beforeFrame = feedInput;
#ifndef __EMSCRIPTEN__
    while (!ShouldStop(opts, engine, autoplay, true) && host.HostFrame()) {
    }
#else
    // The page calls the frame back; what follows the loop runs when the game ends.
    eng::BrowserPage::PageHooks hooks;
    hooks.frame = [&] { return !ShouldStop(opts, engine, autoplay, true) && host.HostFrame(); };
    hooks.finish = [&] { return Finish(opts, engine, host, autoplay, monkey); };
    hooks.lost = [&] { host.DropRenderer(); };
    hooks.restored = [&] { host.ResetRenderer(); };
    hooks.resumed = [&] { host.RestartClock(); };
    hooks.arrived = [&] { host.FilesArrived(); };
    hooks.waitsForFiles = [&] { return host.WaitsForFiles(); };
    eng::BrowserPage::Run(engine, std::move(hooks));
#endif
  } else {
    // Headless: a fixed step, as fast as the machine runs.
    while (!ShouldStop(opts, engine, autoplay, false)) {
      feedInput();
      engine.Frame(kStep);
      if (capture) capture->Render(kStep);
    }
  }
  if (capture) {
    engine.audio = nullptr;
    if (!capture->Write(opts.audioOut, error))
      std::fprintf(stderr, "samosa: --audio-out: %s\n", error.c_str());
    else
      std::printf("audio-out: %s, %.2f s, %ld clipped samples\n", opts.audioOut.c_str(),
                  static_cast<double>(capture->Samples().size()) / 2 / eng::CaptureAudio::kRate, capture->Clipped());
  }
  return Finish(opts, engine, host, autoplay, monkey);
}
