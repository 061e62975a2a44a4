// Cost of building every scene of the index from its JSON text (prefab placements expanded,
// parse, objects, components, field checks, references, validators), and of refusing a scene
// whose objects nest too deep. A scene that fails to build fails the program by name.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "samosa_paths.h"

namespace {

// Times one benchmark for each indexed scene and two for deeply nested text. main reads the scene
// names through a short-lived engine, registers a benchmark for each, then runs them all. Each
// benchmark makes its own engine and prepares the text outside the timed loop. This flag carries a
// build failure from BuildGameScene to the exit status.
bool failed = false;

void BuildGameScene(benchmark::State& state, const std::string& name) {
  eng::Log::SetSink([](const std::string&) {});
  eng::Engine engine;
  std::string error;
  if (!engine.assets.LoadGenerated(SAMOSA_GEN_DIR, error) ||
      !engine.scenes.OpenIndex(std::string(SAMOSA_ASSET_DIR) + "/scenes", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string text = engine.scenes.SceneText(name, error);
  for (auto _ : state) {
    // The result is also destroyed within the iteration, so freeing the scene is part of the
    // measured time.
    eng::SceneBuild b = eng::BuildScene(name, text, name, engine.assets, &engine.scenes.Prefabs());
    if (!b.errors.empty()) {
      std::fprintf(stderr, "scene_bench: %s does not build: %s\n", name.c_str(), b.errors.front().c_str());
      // SkipWithError marks only this benchmark and does not leave the loop, hence the flag for
      // main and the break.
      failed = true;
      state.SkipWithError(b.errors.front().c_str());
      break;
    }
    benchmark::DoNotOptimize(b.scene.get());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  eng::Log::ResetSink();
}

void RefuseDeepNesting(benchmark::State& state) {
  eng::Engine engine;
  const int depth = static_cast<int>(state.range(0));
  std::string text = R"({"objects": [)";
  // The loop opens depth - 1 objects around an innermost one: depth 3 gives two with children and
  // one leaf, then two closings before the root's own.
  for (int i = 1; i < depth; ++i) text += R"({"name": "D", "children": [)";
  text += R"({"name": "D"})";
  for (int i = 1; i < depth; ++i) text += "]}";
  text += "]}";
  for (auto _ : state) {
    eng::SceneBuild b = eng::BuildScene("Deep", text, "Deep.json", engine.assets);
    benchmark::DoNotOptimize(b.errors.data());
  }
}
BENCHMARK(RefuseDeepNesting)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> names;
  {
    eng::Engine engine;
    std::string error;
    if (!engine.scenes.OpenIndex(std::string(SAMOSA_ASSET_DIR) + "/scenes", error))
      return std::fprintf(stderr, "scene_bench: %s\n", error.c_str()), 1;
    names = engine.scenes.SceneNames();
  }
  for (const std::string& name : names)
    benchmark::RegisterBenchmark(("BuildGameScene/" + name).c_str(), [name](benchmark::State& s) {
      BuildGameScene(s, name);
    })->Unit(benchmark::kMicrosecond);
  // Initialize takes the library's flags out of argv, so whatever remains is reported as
  // unrecognized.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return failed ? 1 : 0;
}
