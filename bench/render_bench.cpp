// Drawing the Home scene through our renderer against a raw SDL_RenderCopyEx loop over the
// very same copies (same textures, rectangles, angles and colours), both on the software
// renderer at 1280x720; and the start-up to the first drawn frame, headless.
//
//   render_bench                       all of it
//   counters: ratio = ours / raw (goal <= 1.1), allocs = heap allocations per steady frame
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Renderer.h"

#include "AllocationCounter.h"

using bench::allocations;

namespace {

constexpr double kStep = 1.0 / 60.0;

// The game's Home scene, a second into it, with a software renderer on a 1280x720 surface.
struct Home {
  Home() {
    eng::Log::SetSink([](const std::string&) {});
    std::string error;
    if (!engine.assets.LoadGenerated(SAMOSA_GEN_DIR, error) ||
        !engine.scenes.OpenIndex(std::string(SAMOSA_ASSET_DIR) + "/scenes", error) || !engine.scenes.LoadSceneNow("Home"))
      std::fprintf(stderr, "render_bench: cannot open Home: %s\n", error.c_str()), std::exit(1);
    for (int i = 0; i < 60; ++i) engine.Frame(kStep);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<eng::Renderer>(sdl, engine);
    renderer->record = &copies;
    renderer->Draw(engine);  // textures and text made here, and the copies recorded
    renderer->record = nullptr;
  }
  ~Home() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    eng::Log::ResetSink();
  }
  // The baseline: nothing but the copies, as a hand-written loop would issue them.
  void Raw() {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const eng::CopyOp& op : copies) {
      const SDL_Rect src{op.src[0], op.src[1], op.src[2], op.src[3]};
      const SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
      const SDL_FPoint center{op.center[0], op.center[1]};
      SDL_SetTextureColorMod(op.texture, op.rgba[0], op.rgba[1], op.rgba[2]);
      SDL_SetTextureAlphaMod(op.texture, op.rgba[3]);
      SDL_RenderCopyExF(sdl, op.texture, &src, &dst, op.angle, &center, static_cast<SDL_RendererFlip>(op.flip));
    }
  }
  eng::Engine engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<eng::Renderer> renderer;
  std::vector<eng::CopyOp> copies;
};

void BM_HomeThroughRenderer(benchmark::State& state) {
  Home home;
  long before = 0;
  for (auto _ : state) {
    before = allocations.load();
    home.renderer->Draw(home.engine);
    state.counters["allocs"] = static_cast<double>(allocations.load() - before);
  }
  state.counters["copies"] = static_cast<double>(home.copies.size());
}
BENCHMARK(BM_HomeThroughRenderer)->Unit(benchmark::kMicrosecond);

void BM_HomeRawCopies(benchmark::State& state) {
  Home home;
  for (auto _ : state) home.Raw();
  state.counters["copies"] = static_cast<double>(home.copies.size());
}
BENCHMARK(BM_HomeRawCopies)->Unit(benchmark::kMicrosecond);

// Both in turn in the same iterations, so that the ratio sees the same machine state.
void BM_HomeRatio(benchmark::State& state) {
  Home home;
  using Clock = std::chrono::steady_clock;
  double ours = 0, raw = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    home.renderer->Draw(home.engine);
    const auto t1 = Clock::now();
    home.Raw();
    const auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    raw += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["ratio"] = raw > 0 ? ours / raw : 0;
}
BENCHMARK(BM_HomeRatio)->UseManualTime()->Unit(benchmark::kMicrosecond);

// In-process start-up: catalogue, scene index, SDL's dummy video, the software renderer on
// the 1920x1080 design surface, the first scene, its first frame, drawn.
void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
  eng::Log::SetSink([](const std::string&) {});
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (auto _ : state) {
    eng::Engine engine;
    std::string error;
    engine.assets.LoadGenerated(SAMOSA_GEN_DIR, error);
    engine.scenes.OpenIndex(std::string(SAMOSA_ASSET_DIR) + "/scenes", error);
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
