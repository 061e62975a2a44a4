// Each game scene drawn through our renderer against a naive SDL loop making the same copies
// in the same run: every picture from a texture at its art's own size, scaled and turned by
// SDL_RenderCopyEx as it is drawn, after a clear and a background fill. Both draw the very
// same frames (the engine steps between them) on the software renderer at 1280x720, the
// size the README's windowed runs use. Also: each scene's first drawn frame after the one
// before it, against its steady frames; and the start-up to the first drawn frame.
//
//   render_bench                       all of it
//   counters: ratio = ours / naive (goal <= 0.6), allocs = heap blocks per steady frame,
//   counted at malloc (SDL's own included; goal 0), first_ms / steady_ms per scene
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"

using bench::allocations;

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kWidth = 1280, kHeight = 720;
const char* const kScenes[] = {"Splash", "Home", "Menu", "Frying", "MusicKitchen"};
// Timed by this thread's CPU clock: other programs on the machine do not count against a frame.
struct Clock {
  static double now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
};
double Seconds(double a, double b) { return b - a; }

bool Open(eng::Engine& engine) {
  std::string error;
  if (engine.assets.LoadGenerated(SAMOSA_GEN_DIR, error) &&
      engine.scenes.OpenIndex(std::string(SAMOSA_ASSET_DIR) + "/scenes", error))
    return true;
  std::fprintf(stderr, "render_bench: %s\n", error.c_str());
  return false;
}

// One scene on a software renderer, `warmFrames` into it; every Draw records its copies.
struct SceneRig {
  SceneRig(const std::string& scene, int warmFrames) {
    eng::Log::SetSink([](const std::string&) {});
    if (!Open(engine) || !engine.scenes.LoadSceneNow(scene))
      std::fprintf(stderr, "cannot open %s\n", scene.c_str()), std::exit(1);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<eng::Renderer>(sdl, engine);
    renderer->SetBackground(true);  // as in a window
    copies.reserve(4096);
    renderer->record = &copies;
    // Long enough for every looping animation to have shown each of its steps once.
    for (int i = 0; i < warmFrames; ++i) Step();
  }
  ~SceneRig() {
    renderer.reset();
    for (auto& [sprite, tex] : naive) SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    eng::Log::ResetSink();
  }
  // The next frame of the game, drawn by us (the copies recorded as the naive loop makes them).
  void Step() {
    engine.Frame(kStep);
    Ours();
  }
  void Ours() {
    copies.clear();
    renderer->Draw(engine);
  }
  // The naive loop over the copies of our last frame.
  void Naive() {
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 40, 25, 15, 255);
    SDL_RenderClear(sdl);
    const eng::Letterbox& box = renderer->Box();
    const SDL_Rect screen{static_cast<int>(box.Left()), static_cast<int>(box.Top()), static_cast<int>(box.Width()),
                          static_cast<int>(box.Height())};
    SDL_SetRenderDrawColor(sdl, 250, 219, 168, 255);
    SDL_RenderFillRect(sdl, &screen);
    SDL_RenderSetClipRect(sdl, &screen);
    for (const eng::CopyOp& op : copies) {
      SDL_Texture* tex = op.sprite ? NaiveTexture(*op.sprite) : op.texture;
      if (!tex) continue;
      const SDL_Rect src{static_cast<int>(op.src[0]), static_cast<int>(op.src[1]),
                         std::max(1, static_cast<int>(op.src[2])), std::max(1, static_cast<int>(op.src[3]))};
      const SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
      const SDL_FPoint center{op.center[0], op.center[1]};
      SDL_SetTextureColorMod(tex, op.rgba[0], op.rgba[1], op.rgba[2]);
      SDL_SetTextureAlphaMod(tex, op.rgba[3]);
      SDL_RenderCopyExF(sdl, tex, &src, &dst, op.angle, &center, static_cast<SDL_RendererFlip>(op.flip));
    }
    SDL_RenderSetClipRect(sdl, nullptr);
  }
  // The sprite at its art's size, smoothly scaled, blended unless it is wholly opaque.
  SDL_Texture* NaiveTexture(const eng::Sprite& s) {
    if (auto it = naive.find(&s); it != naive.end()) return it->second;
    SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.w, s.h);
    std::vector<uint32_t> pixels(static_cast<size_t>(s.w) * s.h);
    renderer->Sprites().Pages().Read(s.page, s.x, s.y, s.w, s.h, pixels.data(), s.w * 4);
    SDL_UpdateTexture(tex, nullptr, pixels.data(), s.w * 4);
    const bool opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    naive.emplace(&s, tex);
    return tex;
  }
  eng::Engine engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<eng::Renderer> renderer;
  std::vector<eng::CopyOp> copies;
  std::map<const eng::Sprite*, SDL_Texture*> naive;
};

// Ours and the naive loop on the same frames, in turn, so that both see the same machine.
void BM_SceneFrame(benchmark::State& state, const char* scene) {
  SceneRig rig(scene, 600);
  rig.Naive();  // its textures made before timing
  double ours = 0, naive = 0;
  long allocs = 0, worst = 0;
  for (auto _ : state) {
    rig.engine.Frame(kStep);
    const long before = allocations.load();
    const auto t0 = Clock::now();
    rig.Ours();
    const auto t1 = Clock::now();
    const long made = allocations.load() - before;
    rig.Naive();
    const auto t2 = Clock::now();
    allocs += made, worst = std::max(worst, made);
    ours += Seconds(t0, t1), naive += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t0, t1));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["naive_ms"] = naive / n * 1e3;
  state.counters["ratio"] = naive > 0 ? ours / naive : 0;
  state.counters["allocs"] = static_cast<double>(allocs) / n;
  state.counters["allocs_max"] = static_cast<double>(worst);
  state.counters["copies"] = static_cast<double>(rig.copies.size());
}
BENCHMARK_CAPTURE(BM_SceneFrame, Splash, "Splash")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, Home, "Home")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, Menu, "Menu")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, Frying, "Frying")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, AlooFilling, "AlooFilling")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrame, MusicKitchen, "MusicKitchen")->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each scene loaded after the one before it, as the game changes scenes: its first drawn
// frame against the median of its next 60. The art of the scene left goes, as in the game.
// Five passes, each a new renderer as in a new run; the textures kept on disk from the
// earlier passes (or runs) are read back.
void BM_FirstFrameOfEachScene(benchmark::State& state) {
  eng::Log::SetSink([](const std::string&) {});
  std::map<std::string, std::vector<double>> first, steady;
  std::map<std::string, int> roughFrames;
  for (auto _ : state) {
    eng::Engine engine;
    if (!Open(engine)) std::exit(1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
      eng::Renderer renderer(sdl, engine);
      renderer.SetBackground(true);  // as in a window
      for (const char* scene : kScenes) {
        engine.scenes.LoadSceneNow(scene);
        renderer.Sprites().SweepBeforeNextFrame();
        engine.Frame(kStep);
        auto t0 = Clock::now();
        renderer.Draw(engine);
        first[scene].push_back(Seconds(t0, Clock::now()));
        std::vector<double> times;
        int rough = 0;  // frames until every stand-in is replaced and every text is shown
        for (int i = 0; i < 60; ++i) {
          if (renderer.Shown().Pending() > 0 || renderer.Texts().Pending() > 0) ++rough;
          engine.Frame(kStep);
          t0 = Clock::now();
          renderer.Draw(engine);
          times.push_back(Seconds(t0, Clock::now()));
        }
        roughFrames[scene] = std::max(roughFrames[scene], rough);
        std::nth_element(times.begin(), times.begin() + 30, times.end());
        steady[scene].push_back(times[30]);
      }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  for (const char* scene : kScenes) {
    state.counters[std::string(scene) + "_first_ms"] = median(first[scene]) * 1e3;
    // The first pass of the process: the first run ever when build/gen/shown is empty.
    state.counters[std::string(scene) + "_first_pass1_ms"] = first[scene].front() * 1e3;
    state.counters[std::string(scene) + "_steady_ms"] = median(steady[scene]) * 1e3;
    state.counters[std::string(scene) + "_rough_frames"] = roughFrames[scene];
  }
  eng::Log::ResetSink();
}
BENCHMARK(BM_FirstFrameOfEachScene)->Unit(benchmark::kMillisecond)->Iterations(5);

// In-process start-up: catalogue, scene index, SDL's dummy video, the software renderer on
// the 1920x1080 design surface, the first scene, its first frame, drawn.
void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
  eng::Log::SetSink([](const std::string&) {});
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (auto _ : state) {
    eng::Engine engine;
    Open(engine);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
      eng::Renderer renderer(sdl, engine);
      engine.scenes.LoadSceneNow(engine.scenes.FirstScene());
      engine.Frame(kStep);
      renderer.Draw(engine);
      SDL_RenderPresent(sdl);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  eng::Log::ResetSink();
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

// The whole program, exec to exit: `samosa --headless --frames 1` (no drawing) and with a
// screenshot of that frame (drawn, then PNG-encoded at exit).
void RunSamosa(benchmark::State& state, const std::vector<std::string>& extra) {
  const std::string exe = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "samosa").string();
  const std::string prefs = (std::filesystem::temp_directory_path() / "render_bench_prefs.json").string();
  for (auto _ : state) {
    std::vector<std::string> args = {exe, "--headless", "--frames", "1", "--prefs", prefs};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      freopen("/dev/null", "w", stdout);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("samosa failed");
  }
}

void BM_ProgramOneFrameHeadless(benchmark::State& state) { RunSamosa(state, {}); }
BENCHMARK(BM_ProgramOneFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgramOneFrameWithScreenshot(benchmark::State& state) {
  RunSamosa(state, {"--screenshot", (std::filesystem::temp_directory_path() / "render_bench_shot.png").string()});
}
BENCHMARK(BM_ProgramOneFrameWithScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
