// The spinning picture's turn by nearest pixels, as the software renderer redoes it in every
// frame of a scene with a sunburst: a 688 x 688 picture (its size in a 1280x720 window) turned
// into the 975 x 975 square that holds it at any angle.
//
//   TurnSquare/<degrees>/<cold>: the whole square at one angle.
//   SpunFrames/<cold>: frame after frame of the shown textures' spinner, the angle stepping on
//   as at 15 degrees a second and 60 frames a second, the parts of it a frame of the happy
//   ending shows (its bands within the screen, less what the pictures over it hide).
//
// cold = 1: between runs 48 MB are written elsewhere, so that neither the picture nor the
// square is in any cache, as in the game after the rest of a frame and the wait for the next
// (there the turn costs about what it costs here cold). Counter ns_px: nanoseconds a pixel
// turned (TurnSquare: a pixel of the picture; SpunFrames: a pixel of the parts).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Resampler.h"
#include "platform/render/ShownTextures.h"

namespace {

constexpr int kSide = 688;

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

// The parts of the square turned in a frame of the happy ending at 1280x720, as rows y0..y1
// and columns x0..x1: bands of 24 rows, cut where opaque pictures over the sunburst hide it.
struct Rows {
  int y0, y1, x0, x1;
};
constexpr Rows kShown[] = {
    {161, 168, 369, 606}, {168, 192, 317, 658}, {192, 216, 281, 694}, {216, 240, 252, 723}, {240, 264, 229, 746},
    {264, 288, 210, 765}, {288, 312, 194, 781}, {312, 336, 181, 794}, {336, 340, 170, 805}, {340, 360, 170, 805},
    {360, 361, 162, 813}, {361, 362, 162, 425}, {361, 362, 429, 813}, {362, 384, 162, 423}, {362, 384, 431, 813},
    {384, 408, 155, 268}, {384, 408, 586, 820}, {408, 432, 150, 207}, {408, 432, 647, 825}, {432, 442, 147, 169},
    {432, 442, 685, 828}, {442, 456, 147, 158}, {442, 456, 696, 828}, {456, 480, 711, 829}, {480, 504, 726, 829},
    {504, 528, 733, 829}, {528, 552, 726, 827}, {552, 576, 711, 823}, {576, 579, 708, 818}, {579, 600, 157, 169},
    {579, 600, 685, 818}, {600, 606, 165, 177}, {600, 606, 677, 810}, {606, 624, 165, 206}, {606, 624, 648, 810},
    {624, 637, 174, 235}, {624, 637, 619, 801}, {637, 641, 174, 243}, {637, 641, 611, 801}, {641, 648, 174, 263},
    {641, 648, 598, 801}, {648, 661, 186, 318}, {648, 661, 569, 772},
};

// Pushes whatever was read last out of every cache.
void Evict() {
  static std::vector<uint32_t> other(size_t{12} << 20);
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
  state.counters["ns_px"] =
      benchmark::Counter(static_cast<double>(kSide) * kSide * 1e-9,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TurnSquare)->ArgsProduct({{7, 30, 45, 100, 200}, {0}})->Unit(benchmark::kMicrosecond);
BENCHMARK(TurnSquare)->ArgsProduct({{7, 30, 45, 100, 200}, {1}})->Unit(benchmark::kMicrosecond)->Iterations(200);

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
    double degrees = 0, pixels = 0, pixels1 = 0;
    for (auto _ : state) {
      state.PauseTiming();
      if (cold) Evict();
      degrees += 15.0 / 60;
      const eng::ShownKey key{eng::ShownTextures::SourceOf(&picture),
                              kSide,
                              kSide,
                              eng::ShownTextures::QuantiseAngle(degrees, kSide, kSide),
                              false,
                              false};
      shown.ReadySpun(key, picture);
      if (parts.empty())
        for (const Rows& r : kShown)
          parts.push_back({r.y0, r.y1, r.x0, r.x1}), pixels1 += static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0);
      pixels += pixels1;
      state.ResumeTiming();
      shown.TurnSpun(parts);
    }
    state.counters["ns_px"] =
        benchmark::Counter(pixels * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(SpunFrames)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpunFrames)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
