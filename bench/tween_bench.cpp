// Cost of one frame of the tween engine for N objects, each with a looping move tween,
// against a plain array loop doing the same interpolation. Also counts heap allocations
// in steady frames, which must be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/TweenEngine.h"

using bench::allocations;

namespace {

constexpr double kStep = 1.0 / 60;

eng::Vec3 Home(int i) { return {static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100) * 0.1f, 0}; }

// The same work without the engine: per object, the fraction of the current run of a
// looping linear move and the interpolated position.
struct PlainTweens {
  std::vector<eng::Vec3> from, to, pos;
  std::vector<float> duration;
  std::vector<double> start;
  explicit PlainTweens(int n) : from(n), to(n), pos(n), duration(n), start(n) {
    for (int i = 0; i < n; ++i) {
      from[i] = Home(i), to[i] = Home(i) + eng::Vec3{1, 0.5f, 0}, duration[i] = 1.0f + 0.001f * (i % 50);
    }
  }
  void Frame(double now) {
    for (size_t i = 0; i < pos.size(); ++i) {
      const double runs = (now - start[i]) / duration[i];
      pos[i] = eng::Vec3::Lerp(from[i], to[i], static_cast<float>(runs - std::floor(runs)));
    }
    benchmark::DoNotOptimize(pos.data());
    benchmark::ClobberMemory();
  }
};

void TweenFrame(benchmark::State& state) {
  eng::Log::SetSink([](const std::string&) {});
  const int n = static_cast<int>(state.range(0));
  {
    eng::Engine engine;
    engine.scenes.AddSceneText("Bench", R"({"objects": []})");
    engine.scenes.LoadSceneNow("Bench");
    auto& tweens = engine.System<eng::TweenEngine>();
    for (int i = 0; i < n; ++i) {
      eng::GameObject* o = engine.scenes.CreateObject("o");
      o->SetPosition(Home(i));
      eng::TweenRequest r;
      r.to = Home(i) + eng::Vec3{1, 0.5f, 0};
      r.duration = 1.0f + 0.001f * (i % 50);
      r.loop = eng::LoopMode::Loop;
      tweens.Start(o, r);
    }
    engine.Frame(kStep);
    engine.Frame(kStep);
    const long before = allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Frame(kStep);
    const double tweenNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                           (static_cast<double>(state.iterations()) * n);
    const long allocs = allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    if (allocs != 0) state.SkipWithError("steady frames allocated");
    if (tweens.Count() != n) state.SkipWithError("tweens were lost");
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    // The plain loop, timed here too so that one line carries the ratio.
    PlainTweens plain(n);
    const int frames = std::max<int>(50, static_cast<int>(state.iterations()));
    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) plain.Frame(f * kStep);
    const double plainNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / (double(frames) * n);
    state.counters["plain_ns_per_tween"] = plainNs;
    state.counters["ratio"] = tweenNs / plainNs;
  }
  eng::Log::ResetSink();
}

void PlainTweenFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PlainTweens plain(n);
  double now = 0;
  for (auto _ : state) plain.Frame(now += kStep);
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(TweenFrame)->Arg(1000)->Arg(10000);
BENCHMARK(PlainTweenFrame)->Arg(1000)->Arg(10000);
BENCHMARK_MAIN();
