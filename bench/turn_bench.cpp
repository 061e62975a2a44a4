// The spinning picture's turn by nearest pixels, as the software renderer redoes it in every
// frame of a scene with a sunburst: a 690 x 690 picture (its size in a 1280x720 window) turned
// into the 978 x 978 square that holds it at any angle.
//
//   TurnSquare/<degrees>/<cold>: the whole square at one angle.
//   SpunFrames/<cold>: frame after frame of the shown textures' spinner, the angle stepping on
//   as at 15 degrees a second and 60 frames a second, only the bands within a 720-row screen.
//
// cold = 1: between runs 4 MB are written elsewhere, so the picture is no longer in the core's
// own cache, as after the rest of a frame's drawing. Counter ns_px: nanoseconds a pixel turned
// (TurnSquare: a pixel of the picture; SpunFrames: a pixel of the bands).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Resampler.h"
#include "platform/render/ShownTextures.h"

namespace {

constexpr int kSide = 690;

// Rays of two colours in a disc, see-through beyond it: the sunburst's shape.
std::vector<uint32_t> Sunburst() {
  std::vector<uint32_t> px(static_cast<size_t>(kSide) * kSide, 0);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double dx = x + 0.5 - kSide / 2.0, dy = y + 0.5 - kSide / 2.0;
      if (std::hypot(dx, dy) >= kSide / 2.0) continue;
      const int ray = static_cast<int>(std::floor((std::atan2(dy, dx) + 3.14159265358979) * 12 / 3.14159265358979));
      px[static_cast<size_t>(y) * kSide + x] = ray % 2 ? 0xffffd040u : 0xfff8a020u;
    }
  return px;
}

// Pushes whatever was read last out of the core's own cache.
void Evict() {
  static std::vector<uint32_t> other(size_t{1} << 20);
  for (size_t i = 0; i < other.size(); i += 16) other[i] += 1;
  benchmark::DoNotOptimize(other.data());
}

void TurnSquare(benchmark::State& state) {
  const std::vector<uint32_t> src = Sunburst();
  const double degrees = static_cast<double>(state.range(0));
  const bool cold = state.range(1) != 0;
  const int side = static_cast<int>(std::ceil(std::hypot(kSide, kSide))) + 2;
  std::vector<uint32_t> dst(static_cast<size_t>(side) * side);
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      Evict();
      state.ResumeTiming();
    }
    eng::Resampler::TurnNearestPart(src.data(), kSide, kSide, degrees, dst.data(), side, side, side * 4, 0, 0, side,
                                    side);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  // The picture's own pixels (the rest of the square is see-through, only cleared).
  state.counters["ns_px"] = benchmark::Counter(static_cast<double>(kSide) * kSide * 1e-9,
                                               benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(TurnSquare)->ArgsProduct({{7, 30, 45, 100, 200}, {0, 1}})->Unit(benchmark::kMicrosecond);

class Picture : public eng::RowSource {
 public:
  explicit Picture(const std::vector<uint32_t>& px) : RowSource(kSide, kSide), px_(px) {}
  bool ReadRow(int y, uint32_t* dst) override {
    std::copy(px_.begin() + static_cast<long>(y) * kSide, px_.begin() + static_cast<long>(y + 1) * kSide, dst);
    return true;
  }

 private:
  const std::vector<uint32_t>& px_;
};

void SpunFrames(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  const std::vector<uint32_t> px = Sunburst();
  Picture picture(px);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    eng::ShownTextures shown(sdl);
    std::vector<eng::ShownTextures::Band> parts;
    double degrees = 0, pixels = 0;
    for (auto _ : state) {
      state.PauseTiming();
      if (cold) Evict();
      degrees += 15.0 / 60;
      const eng::ShownKey key{eng::ShownTextures::SourceOf(&picture), kSide, kSide,
                              eng::ShownTextures::QuantiseAngle(degrees, kSide, kSide), false, false};
      const eng::ShownTexture tex = shown.ReadySpun(key, picture);
      // The square centred on a 720-row screen: its top and bottom rows are off it.
      const int top = (tex.h - 720) / 2;
      parts.clear();
      for (const auto& b : shown.SpunBands()) {
        const int y0 = std::max(b.y0, top), y1 = std::min(b.y1, top + 720);
        if (y1 > y0) parts.push_back({y0, y1, b.x0, b.x1}), pixels += static_cast<double>(b.x1 - b.x0) * (y1 - y0);
      }
      state.ResumeTiming();
      shown.TurnSpun(parts);
    }
    state.counters["ns_px"] = benchmark::Counter(pixels * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(SpunFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
