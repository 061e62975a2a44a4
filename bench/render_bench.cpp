// Every scene of the index drawn through our renderer against a raw SDL loop making the same
// copies in the same run, from pictures it already keeps at the size they are shown (made
// before its timing starts, as ours are kept): a plain copy for each, SDL_RenderCopyEx for a
// turned one, after a fill of the bars and the background. Both draw the very same frames
// (the engine steps between them) on the software renderer at 1280x720 and 1920x1080. CPU
// time of the whole process, every thread counted (our texture makers and file writer too).
//
// Also: each scene's first drawn frame after the one before it, against its steady frames,
// on the first run ever (a copy of the generated art as the build leaves it, raw atlas pages
// included, with nothing a run keeps: no shown textures) and on later runs; the game's CPU share in a window at 60
// frames a second, per scene, whichever renderer it picks (when a display is there); and the
// start-up to the first drawn frame.
//
// At the end a table per scene, and every figure over its budget named: the program then
// exits 1, so `make bench` fails.
//
//   counters: ratio = ours / peer (budget <= 0.6), allocs = heap blocks per steady frame,
//   counted at malloc (SDL's own included; budget 0), first_ms / steady_ms per scene
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "samosa_paths.h"

using bench::allocations;
using bench::ownAllocations;

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kRatioBudget = 0.6;
constexpr double kFirstOverSteadyMs = 10;
constexpr double kWindowedShare = 0.10;
constexpr int kSteadyFrames = 600;  // ten seconds of play after the warm-up
constexpr double kWindowedSeconds = 6;

// Every thread of the process: the texture makers and the file writer count against a frame.
double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What each benchmark found, per scene, for the table and the budget check at the end.
struct Row {
  std::map<int, std::tuple<double, double, double, double>> frame;  // height -> ours ms, peer ms, ratio, allocs
  double firstEverMs = -1, firstLaterMs = -1, steadyMs = -1;
  double windowedShare = -1;
  std::string renderer;
};
std::map<std::string, Row>& Table() {
  static std::map<std::string, Row> table;
  return table;
}

bool Open(eng::Engine& engine, const std::string& genDir = SAMOSA_GEN_DIR) {
  std::string error;
  if (engine.assets.LoadGenerated(genDir, error) &&
      engine.scenes.OpenIndex(std::string(SAMOSA_ASSET_DIR) + "/scenes", error))
    return true;
  std::fprintf(stderr, "render_bench: %s\n", error.c_str());
  return false;
}

std::vector<std::string> AllScenes() {
  eng::Log::SetSink([](const std::string&) {});
  eng::Engine engine;
  std::vector<std::string> names;
  if (Open(engine)) {
    // The first scene first, then the rest as the index sorts them.
    names.push_back(engine.scenes.FirstScene());
    for (const std::string& n : engine.scenes.SceneNames())
      if (n != names.front()) names.push_back(n);
  }
  eng::Log::ResetSink();
  return names;
}

// One scene on a software renderer, `warmFrames` into it; every Draw records its copies.
struct SceneRig {
  SceneRig(const std::string& scene, int width, int height, int warmFrames) {
    eng::Log::SetSink([](const std::string&) {});
    if (!Open(engine) || !engine.scenes.LoadSceneNow(scene))
      std::fprintf(stderr, "cannot open %s\n", scene.c_str()), std::exit(1);
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<eng::Renderer>(sdl, engine, surface);
    renderer->SetBackground(true);  // as in a window
    // The peer draws on a screen of its own: ours keeps its last frame, as a window's does.
    peerScreen = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    copies.reserve(4096);
    renderer->record = &copies;
    // Long enough for every looping animation to have shown each of its steps once.
    for (int i = 0; i < warmFrames; ++i) Step();
    renderer->Shown().Finish();
  }
  ~SceneRig() {
    renderer.reset();
    for (auto& [key, tex] : peer) SDL_DestroyTexture(tex.texture);
    if (peerScreen) SDL_DestroyTexture(peerScreen);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    eng::Log::ResetSink();
  }
  void Step() {
    engine.Frame(kStep);
    Ours();
  }
  void Ours() {
    copies.clear();
    renderer->Draw(engine);
  }

  // The peer's picture for a copy: the part shown, made at the size shown.
  struct PeerKey {
    const eng::Sprite* sprite;
    int sx, sy, sw, sh, w, h;
    bool operator<(const PeerKey& o) const {
      return std::tie(sprite, sx, sy, sw, sh, w, h) < std::tie(o.sprite, o.sx, o.sy, o.sw, o.sh, o.w, o.h);
    }
  };
  struct PeerTexture {
    SDL_Texture* texture = nullptr;
  };
  static PeerKey KeyOf(const eng::CopyOp& op) {
    return {op.sprite,
            static_cast<int>(op.src[0]),
            static_cast<int>(op.src[1]),
            std::max(1, static_cast<int>(op.src[2])),
            std::max(1, static_cast<int>(op.src[3])),
            std::max(1, static_cast<int>(std::lround(op.dst[2]))),
            std::max(1, static_cast<int>(std::lround(op.dst[3])))};
  }
  SDL_Texture* PeerPicture(const eng::CopyOp& op) {
    const PeerKey key = KeyOf(op);
    if (auto it = peer.find(key); it != peer.end()) return it->second.texture;
    std::vector<uint32_t> art(static_cast<size_t>(key.sw) * key.sh);
    renderer->Sprites().Pages().Read(op.sprite->page, op.sprite->x + key.sx, op.sprite->y + key.sy, key.sw, key.sh,
                                     art.data(), key.sw * 4);
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(art.data(), key.sw, key.sh, 32, key.sw * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(from, nullptr, to, nullptr);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, to);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    const bool opaque = std::all_of(art.begin(), art.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    peer.emplace(key, PeerTexture{tex});
    return tex;
  }
  // Makes the pictures the peer lacks for our last frame (not timed: a raw loop keeps its own).
  void PreparePeer() {
    for (const eng::CopyOp& op : copies)
      if (op.sprite) PeerPicture(op);
  }
  // The raw loop over the copies of our last frame.
  void Peer() {
    const eng::Letterbox& box = renderer->Box();
    const SDL_Rect screen{static_cast<int>(box.Left()), static_cast<int>(box.Top()), static_cast<int>(box.Width()),
                          static_cast<int>(box.Height())};
    SDL_SetRenderTarget(sdl, peerScreen);
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 40, 25, 15, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawColor(sdl, 250, 219, 168, 255);
    SDL_RenderFillRect(sdl, &screen);
    SDL_RenderSetClipRect(sdl, &screen);
    for (const eng::CopyOp& op : copies) {
      const SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
      if (!op.sprite && op.texture == renderer->Sprites().White() && op.angle == 0) {
        // A plain colour: a filled rectangle.
        SDL_SetRenderDrawBlendMode(sdl, op.rgba[3] < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, op.rgba[0], op.rgba[1], op.rgba[2], op.rgba[3]);
        SDL_RenderFillRectF(sdl, &dst);
        continue;
      }
      SDL_Texture* tex = op.sprite ? PeerPicture(op) : op.texture;
      if (!tex) continue;
      SDL_SetTextureColorMod(tex, op.rgba[0], op.rgba[1], op.rgba[2]);
      SDL_SetTextureAlphaMod(tex, op.rgba[3]);
      // Whole pixels at the picture's own size, so that SDL copies rather than scales.
      int tw = 0, th = 0;
      SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
      if (!op.sprite && op.texture == renderer->Sprites().White())
        tw = static_cast<int>(std::lround(op.dst[2])), th = static_cast<int>(std::lround(op.dst[3]));
      const SDL_Rect at{static_cast<int>(std::lround(op.dst[0])), static_cast<int>(std::lround(op.dst[1])), tw, th};
      if (op.angle == 0 && op.flip == 0) {
        SDL_RenderCopy(sdl, tex, nullptr, &at);
      } else {
        const SDL_Point center{static_cast<int>(std::lround(op.center[0])),
                               static_cast<int>(std::lround(op.center[1]))};
        SDL_RenderCopyEx(sdl, tex, nullptr, &at, op.angle, &center, static_cast<SDL_RendererFlip>(op.flip));
      }
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderTarget(sdl, nullptr);
  }

  eng::Engine engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  SDL_Texture* peerScreen = nullptr;
  std::unique_ptr<eng::Renderer> renderer;
  std::vector<eng::CopyOp> copies;
  std::map<PeerKey, PeerTexture> peer;
};

// Ours and the peer on the same frames, in turn, so that both see the same machine.
void SceneFrame(benchmark::State& state, const std::string& scene, int width, int height) {
  SceneRig rig(scene, width, height, 600);
  rig.PreparePeer();
  rig.Peer();
  double ours = 0, peer = 0;
  long allocs = 0, worst = 0, hidden = 0, beside = 0;
  const long layerDraws = rig.renderer->LayerDraws(), made = rig.renderer->Shown().Made();
  for (auto _ : state) {
    rig.engine.Frame(kStep);
    const long before = ownAllocations, all = allocations.load();
    const double t0 = CpuNow();
    rig.Ours();
    const double t1 = CpuNow();
    const long made = ownAllocations - before;
    beside += allocations.load() - all - made;
    rig.PreparePeer();
    const double t2 = CpuNow();
    rig.Peer();
    const double t3 = CpuNow();
    allocs += made, worst = std::max(worst, made);
    hidden += rig.renderer->HiddenPixels();
    ours += t1 - t0, peer += t3 - t2;
    state.SetIterationTime(t1 - t0);
  }
  const double n = static_cast<double>(state.iterations());
  const double ratio = peer > 0 ? ours / peer : 0;
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["peer_ms"] = peer / n * 1e3;
  state.counters["ratio"] = ratio;
  state.counters["allocs"] = static_cast<double>(allocs) / n;
  state.counters["allocs_max"] = static_cast<double>(worst);
  state.counters["allocs_beside"] = static_cast<double>(beside) / n;  // other threads', meanwhile
  state.counters["copies"] = static_cast<double>(rig.copies.size());
  state.counters["layered"] = static_cast<double>(rig.renderer->Layered());
  state.counters["textures_made"] = static_cast<double>(rig.renderer->Shown().Made() - made) / n;
  state.counters["layer_draws"] = static_cast<double>(rig.renderer->LayerDraws() - layerDraws) / n;
  state.counters["hidden_px"] = static_cast<double>(hidden) / n;  // of spinning pictures, under opaque ones
  Table()[scene].frame[height] = {ours / n * 1e3, peer / n * 1e3, ratio, static_cast<double>(allocs) / n};
}

// A copy of the generated art with nothing that a run keeps beside it, as after a fresh build
// (times kept: the raw atlas pages are stamped with their PNG's).
std::string FreshGenDir() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("render_bench_gen." + std::to_string(getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(SAMOSA_GEN_DIR, ec)) {
    if (!e.is_regular_file()) continue;
    fs::copy_file(e.path(), dir / e.path().filename(), ec);
    fs::last_write_time(dir / e.path().filename(), fs::last_write_time(e.path(), ec), ec);
  }
  return dir.string();
}

// Each scene loaded after the one before it, as the game changes scenes: its first drawn
// frame against the median of its next 60. The art of the scene left goes, as in the game.
// Five passes, each a new renderer as in a new run, on a fresh copy of the art: the first
// is the first run ever, the later ones read back what the earlier ones kept.
void FirstFrameOfEachScene(benchmark::State& state, std::vector<std::string> scenes) {
  eng::Log::SetSink([](const std::string&) {});
  const std::string gen = FreshGenDir();
  std::map<std::string, std::vector<double>> first, steady;
  for (auto _ : state) {
    eng::Engine engine;
    if (!Open(engine, gen)) std::exit(1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
      eng::Renderer renderer(sdl, engine, surface);
      renderer.SetBackground(true);  // as in a window
      for (const std::string& scene : scenes) {
        engine.scenes.LoadSceneNow(scene);
        renderer.Sprites().SweepBeforeNextFrame();
        engine.Frame(kStep);
        double t0 = CpuNow();
        renderer.Draw(engine);
        first[scene].push_back(CpuNow() - t0);
        std::vector<double> times;
        for (int i = 0; i < 60; ++i) {
          engine.Frame(kStep);
          t0 = CpuNow();
          renderer.Draw(engine);
          times.push_back(CpuNow() - t0);
        }
        std::nth_element(times.begin(), times.begin() + 30, times.end());
        steady[scene].push_back(times[30]);
      }
      renderer.Shown().Finish();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  std::error_code ec;
  std::filesystem::remove_all(gen, ec);
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  for (const std::string& scene : scenes) {
    Row& row = Table()[scene];
    row.firstEverMs = first[scene].front() * 1e3;
    row.firstLaterMs = median(std::vector<double>(first[scene].begin() + 1, first[scene].end())) * 1e3;
    row.steadyMs = median(steady[scene]) * 1e3;
    state.counters[scene + "_first_ever_ms"] = row.firstEverMs;
    state.counters[scene + "_first_ms"] = row.firstLaterMs;
    state.counters[scene + "_steady_ms"] = row.steadyMs;
  }
  eng::Log::ResetSink();
}

std::string Samosa() { return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "samosa").string(); }

// Runs samosa with `args` (stdout to `out`); its exit status, and its CPU seconds (all threads).
int RunSamosa(std::vector<std::string> args, const std::string& out, double* cpu = nullptr) {
  const std::string exe = Samosa();
  args.insert(args.begin(), exe);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(out.c_str(), "w", stdout)) _exit(126);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  if (cpu)
    *cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game in a 1280x720 window at 60 frames a second: its share of one core (start-up
// excluded: a one-second run is taken off), with the renderer it picks by itself.
void Windowed(benchmark::State& state, const std::string& scene) {
  const std::string prefs = (std::filesystem::temp_directory_path() / "render_bench_prefs.json").string();
  const std::string log =
      (std::filesystem::temp_directory_path() / ("render_bench_log." + std::to_string(getpid()))).string();
  double share = 0;
  for (auto _ : state) {
    // A run first that makes what the scene shows and keeps it on disk (a scene met after
    // others may find its textures gone): both measured runs then start alike, and the short
    // one no longer outweighs the long one (a share below nothing).
    RunSamosa({"--scene", scene, "--seconds", "1", "--prefs", prefs}, log, nullptr);
    double shortRun = 0, longRun = 0;
    const int a = RunSamosa({"--scene", scene, "--seconds", "1", "--prefs", prefs}, log, &shortRun);
    const int b = RunSamosa({"--scene", scene, "--seconds", std::to_string(1 + kWindowedSeconds), "--prefs", prefs},
                            log, &longRun);
    if (a != 0 || b != 0) return state.SkipWithError("samosa failed in a window");
    share = (longRun - shortRun) / kWindowedSeconds;
  }
  Row& row = Table()[scene];
  row.windowedShare = share;
  std::FILE* f = std::fopen(log.c_str(), "r");
  char line[512];
  while (f && std::fgets(line, sizeof line, f))
    if (std::string(line).find("renderer") != std::string::npos) row.renderer = line, row.renderer.pop_back();
  if (f) std::fclose(f);
  std::remove(log.c_str());
  state.counters["core_share"] = share;
}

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
      eng::Renderer renderer(sdl, engine, surface);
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
void ProgramOneFrame(benchmark::State& state, bool screenshot) {
  const auto tmp = std::filesystem::temp_directory_path();
  std::vector<std::string> args = {"--headless", "--frames", "1", "--prefs",
                                   (tmp / "render_bench_prefs.json").string()};
  if (screenshot) args.insert(args.end(), {"--screenshot", (tmp / "render_bench_shot.png").string()});
  for (auto _ : state)
    if (RunSamosa(args, "/dev/null") != 0) state.SkipWithError("samosa failed");
}
void BM_ProgramOneFrameHeadless(benchmark::State& state) { ProgramOneFrame(state, false); }
BENCHMARK(BM_ProgramOneFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ProgramOneFrameWithScreenshot(benchmark::State& state) { ProgramOneFrame(state, true); }
BENCHMARK(BM_ProgramOneFrameWithScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

// The table, and every figure over budget named; false when any is.
bool Report() {
  bool ok = true;
  std::vector<std::string> over;
  std::printf("\n%-15s %-26s %-26s %8s %-22s %7s\n", "scene", "1280x720 ours/peer (ratio)",
              "1920x1080 ours/peer (ratio)", "window", "first: ever / later / steady", "allocs");
  for (const auto& [scene, row] : Table()) {
    char cell[2][64] = {"-", "-"};
    double allocs = 0;
    int i = 0;
    for (int h : {720, 1080}) {
      if (auto it = row.frame.find(h); it != row.frame.end()) {
        const auto [ours, peer, ratio, a] = it->second;
        std::snprintf(cell[i], sizeof cell[i], "%.2f / %.2f ms (%.2f)", ours, peer, ratio);
        allocs = std::max(allocs, a);
        if (ratio > kRatioBudget)
          over.push_back(scene + ": drawn frame at " + std::to_string(h) + "p is " + std::to_string(ratio) +
                         " of the raw loop's (budget " + std::to_string(kRatioBudget) + ")");
        if (a > 0)
          over.push_back(scene + ": " + std::to_string(a) + " allocations a steady frame at " + std::to_string(h) +
                         "p");
      }
      ++i;
    }
    char window[32] = "-", first[64] = "-";
    if (row.windowedShare >= 0) std::snprintf(window, sizeof window, "%.0f %%", row.windowedShare * 100);
    if (row.steadyMs >= 0)
      std::snprintf(first, sizeof first, "%.1f / %.1f / %.1f ms", row.firstEverMs, row.firstLaterMs, row.steadyMs);
    std::printf("%-15s %-26s %-26s %8s %-22s %7.2f\n", scene.c_str(), cell[0], cell[1], window, first, allocs);
    if (row.windowedShare > kWindowedShare)
      over.push_back(scene + ": " + std::to_string(row.windowedShare * 100) + " % of a core in a window (budget 10 %)" +
                     (row.renderer.empty() ? "" : "; " + row.renderer));
    if (row.steadyMs >= 0)
      for (double f : {row.firstEverMs, row.firstLaterMs})
        if (f - row.steadyMs > kFirstOverSteadyMs)
          over.push_back(scene + ": first frame " + std::to_string(f) + " ms against " + std::to_string(row.steadyMs) +
                         " ms steady (budget +10 ms)");
  }
  for (const std::string& line : over) std::printf("OVER BUDGET: %s\n", line.c_str()), ok = false;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> scenes = AllScenes();
  if (scenes.empty()) return 1;
  for (const std::string& scene : scenes)
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
      benchmark::RegisterBenchmark(("SceneFrame/" + scene + "/" + std::to_string(h) + "p").c_str(),
                                   [scene, w = w, h = h](benchmark::State& s) { SceneFrame(s, scene, w, h); })
          ->Iterations(kSteadyFrames)  // the same stretch of play whatever the speed: a scene's later events stay out
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("FirstFrameOfEachScene",
                               [scenes](benchmark::State& s) { FirstFrameOfEachScene(s, scenes); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  // A window needs a display (under Xvfb is fine); without one the windowed rows stay empty.
  if (SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY"))
    for (const std::string& scene : scenes)
      benchmark::RegisterBenchmark(("Windowed/" + scene).c_str(), [scene](benchmark::State& s) { Windowed(s, scene); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return Report() ? 0 : 1;
}
