// Cost of the engine's frame for N active objects with one component each doing a small
// transform update, against a plain array loop doing the same arithmetic.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneManager.h"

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

// Reads a scene reference every frame, as the cooking steps do with their fields: through a
// plain pointer (what a field used to be) or through the weak handle that fields are now.
template <class Handle>
class Follower : public eng::Component {
 public:
  Handle target{};
  void Update() override {
    if (eng::GameObject* t = target) gameObject->SetLocalPosition(t->LocalPosition());
  }
};
class RawFollower : public Follower<eng::GameObject*> {
  ENG_COMPONENT(RawFollower)
};
ENG_REGISTER(RawFollower, "RawFollower")
class WeakFollower : public Follower<eng::WeakRef> {
  ENG_COMPONENT(WeakFollower)
};
ENG_REGISTER(WeakFollower, "WeakFollower")

template <class F>
void FollowFrame(benchmark::State& state) {
  eng::Log::SetSink([](const std::string&) {});
  eng::Engine engine;
  engine.scenes.AddSceneText("Bench", R"({"objects": []})");
  engine.scenes.LoadSceneNow("Bench");
  const int n = static_cast<int>(state.range(0));
  std::vector<eng::GameObject*> objects;
  for (int i = 0; i < n; ++i) objects.push_back(engine.scenes.CreateObject("o"));
  for (int i = 0; i < n; ++i) objects[i]->AddComponent<F>()->target = objects[(i * 7919 + 1) % n];
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  const long before = allocations.load();
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  eng::Log::ResetSink();
}

// The lookup a drag relay makes on every drag event: the one step of a kind in the loaded
// scenes, in a scene of N objects. "Walk" is the whole-tree search it replaced.
void FindStep(benchmark::State& state, bool walk) {
  eng::Log::SetSink([](const std::string&) {});
  eng::Engine engine;
  engine.scenes.AddSceneText("Bench", R"({"objects": []})");
  engine.scenes.LoadSceneNow("Bench");
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine.scenes.CreateObject("o")->AddComponent<Drifter>();
  engine.scenes.CreateObject("step")->AddComponent<WeakFollower>();
  engine.Frame(1.0 / 60);
  for (auto _ : state) {
    eng::Component* found = nullptr;
    if (walk) {
      engine.scenes.ForEachObject([&](eng::GameObject* o) {
        if (!found && o->ActiveInHierarchy()) found = o->GetComponent<WeakFollower>();
      });
    } else {
      found = engine.scenes.FindObjectOfType<WeakFollower>();
    }
    benchmark::DoNotOptimize(found);
  }
  eng::Log::ResetSink();
}
void FindStepByIndex(benchmark::State& state) { FindStep(state, false); }
void FindStepByWalk(benchmark::State& state) { FindStep(state, true); }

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
BENCHMARK(FollowFrame<RawFollower>)->Arg(1000)->Arg(10000);
BENCHMARK(FollowFrame<WeakFollower>)->Arg(1000)->Arg(10000);
BENCHMARK(FindStepByIndex)->Arg(100)->Arg(1000);
BENCHMARK(FindStepByWalk)->Arg(100)->Arg(1000);
BENCHMARK_MAIN();
