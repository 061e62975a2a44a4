// Cost of building each game scene from its JSON text (parse, objects, components, field
// checks, references, validators), and of refusing a scene whose objects nest too deep.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"

namespace {

void BuildGameScene(benchmark::State& state, const char* name) {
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
    eng::SceneBuild b = eng::BuildScene(name, text, name, engine.assets);
    if (!b.errors.empty()) state.SkipWithError(b.errors.front().c_str());
    benchmark::DoNotOptimize(b.scene.get());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  eng::Log::ResetSink();
}
BENCHMARK_CAPTURE(BuildGameScene, Home, "Home")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildGameScene, Menu, "Menu")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildGameScene, Frying, "Frying")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildGameScene, MusicKitchen, "MusicKitchen")->Unit(benchmark::kMicrosecond);

void RefuseDeepNesting(benchmark::State& state) {
  eng::Engine engine;
  const int depth = static_cast<int>(state.range(0));
  std::string text = R"({"objects": [)";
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

BENCHMARK_MAIN();
