// Cost of the engine's frame for N active objects with one component each doing a small
// transform update, against a plain array loop doing the same arithmetic.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Reflection.h"

#include "AllocationCounter.h"

using bench::allocations;

namespace {

// Drifts its object along a slow circle: a read and a write of the local position.
class Drifter : public eng::Component {
  ENG_COMPONENT(Drifter)
 public:
  float speed = 0.5f;
  void Update() override {
    eng::Vec3 p = gameObject->LocalPosition();
    const float dt = static_cast<float>(eng::Engine::Current().deltaTime);
    p.x += -p.y * speed * dt;
    p.y += p.x * speed * dt;
    gameObject->SetLocalPosition(p);
  }
};
ENG_REGISTER(Drifter, "Drifter")

void EngineFrame(benchmark::State& state) {
  eng::Log::SetSink([](const std::string&) {});
  eng::Engine engine;
  engine.scenes.AddSceneText("Bench", R"({"objects": []})");
  engine.scenes.LoadSceneNow("Bench");
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    eng::GameObject* o = engine.scenes.CreateObject("o");
    o->SetLocalPosition({static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100) * 0.1f, 0});
    o->AddComponent<Drifter>();
  }
  engine.Frame(1.0 / 60);  // Start runs here
  engine.Frame(1.0 / 60);
  const long before = allocations.load();
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  eng::Log::ResetSink();
}

void PlainLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<eng::Vec3> pos(n);
  for (int i = 0; i < n; ++i) pos[i] = {static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100) * 0.1f, 0};
  volatile float dtSource = 1.0f / 60;
  const float speed = 0.5f;
  for (auto _ : state) {
    const float dt = dtSource;
    for (auto& p : pos) {
      p.x += -p.y * speed * dt;
      p.y += p.x * speed * dt;
    }
    benchmark::DoNotOptimize(pos.data());
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(EngineFrame)->Arg(1000)->Arg(10000);
BENCHMARK(PlainLoop)->Arg(1000)->Arg(10000);
BENCHMARK_MAIN();
