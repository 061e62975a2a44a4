// The rough turn of a spinning picture, made quicker, picks the very same source pixel for
// every destination pixel as the plain loop it replaced (kept here as the reference), one
// part at a time or many in one call, into a texture or blended straight over a layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/render/Resampler.h"

namespace {

std::pair<long long, long long> InsideSteps(long long start, long long step, long long limit) {
  const auto floorDiv = [](long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  if (step == 0) return start >= 0 && start < limit ? std::pair{0LL, 1LL << 40} : std::pair{0LL, 0LL};
  if (step > 0) return {std::max(0LL, floorDiv(-start + step - 1, step)), floorDiv(limit - start + step - 1, step)};
  return {std::max(0LL, floorDiv(start - limit - step, -step)), floorDiv(start - step, -step)};
}

// The turn as it was, kept as it was written: 64-bit fixed point, one pixel at a time.
void ReferenceTurn(const uint32_t* src, int sw, int sh, double degrees, uint32_t* dst, int dw, int dh, int pitch,
                   int x0, int y0, int x1, int y1) {
  // As Turn, the point carried in 16.16 fixed point, but rounded to the nearest pixel.
  const double r = degrees * 3.14159265358979323846 / 180, c = std::cos(r), s = std::sin(r);
  constexpr double kFix = 65536.0;
  const auto fix = [](double v) { return static_cast<long long>(std::llround(v * kFix)); };
  const long long du = fix(c), dv = fix(-s);
  x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(dw, x1), y1 = std::min(dh, y1);
  if (x1 <= x0 || y1 <= y0) return;
  // Each row's start and the stretch of it that lands inside the source (outside: see-through).
  constexpr int kTile = 64;  // columns at a time over a few rows: the source they read stays in the cache
  constexpr int kRows = 32;
  long long us[kRows], vs[kRows];
  int lo[kRows], hi[kRows];
  for (int ry = y0; ry < y1; ry += kRows) {
    const int rows = std::min(kRows, y1 - ry);
    for (int i = 0; i < rows; ++i) {
      const double ox = 0.5 - dw * 0.5, oy = ry + i + 0.5 - dh * 0.5;
      // From the row's first pixel, as the whole row would be, so that a part is the same pixels.
      const long long u = fix(ox * c + oy * s + sw * 0.5 - 0.5) + 0x8000 + du * x0;
      const long long v = fix(-ox * s + oy * c + sh * 0.5 - 0.5) + 0x8000 + dv * x0;
      const auto [ua, ub] = InsideSteps(u, du, static_cast<long long>(sw) << 16);
      const auto [va, vb] = InsideSteps(v, dv, static_cast<long long>(sh) << 16);
      const long long a = std::max(ua, va), b = std::min({ub, vb, static_cast<long long>(x1 - x0)});
      us[i] = u, vs[i] = v;
      lo[i] = static_cast<int>(x0 + std::min(a, static_cast<long long>(x1 - x0)));
      hi[i] = b > a ? static_cast<int>(x0 + b) : lo[i];
    }
    for (int tx = x0; tx < x1; tx += kTile) {
      const int te = std::min(x1, tx + kTile);
      for (int i = 0; i < rows; ++i) {
        uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(dst) + (ry + i) * pitch);
        const int a = std::clamp(lo[i], tx, te), b = std::clamp(hi[i], a, te);
        for (int x = tx; x < a; ++x) out[x] = 0;
        long long u = us[i] + du * (a - x0), v = vs[i] + dv * (a - x0);
        for (int x = a; x < b; ++x, u += du, v += dv) out[x] = src[static_cast<size_t>(v >> 16) * sw + (u >> 16)];
        for (int x = b; x < te; ++x) out[x] = 0;
      }
    }
  }
}

struct Case {
  int sw, sh, dw, dh;
  double degrees;
  int x0, y0, x1, y1;
};

// The case's part turned alone (TurnNearestPart), and with `more` after it in one call
// (TurnNearestParts), against the reference turning each in turn.
void ExpectSameTurn(const Case& t, std::mt19937& rng, const std::vector<eng::Resampler::Part>& more = {}) {
  std::vector<uint32_t> src(static_cast<size_t>(t.sw) * t.sh);
  for (uint32_t& px : src) px = rng();
  const int pitch = (t.dw + 3) * 4;  // rows padded: nothing past a row's end is written
  std::vector<uint32_t> want(static_cast<size_t>(pitch / 4) * t.dh, 0x5a5a5a5a), got = want;
  std::vector<eng::Resampler::Part> parts{{t.x0, t.y0, t.x1, t.y1}};
  parts.insert(parts.end(), more.begin(), more.end());
  for (const auto& p : parts)
    ReferenceTurn(src.data(), t.sw, t.sh, t.degrees, want.data(), t.dw, t.dh, pitch, p.x0, p.y0, p.x1, p.y1);
  if (more.empty())
    eng::Resampler::TurnNearestPart(src.data(), t.sw, t.sh, t.degrees, got.data(), t.dw, t.dh, pitch, t.x0, t.y0, t.x1,
                                    t.y1);
  else
    eng::Resampler::TurnNearestParts(src.data(), t.sw, t.sh, t.degrees, got.data(), t.dw, t.dh, pitch, parts.data(),
                                     parts.size());
  for (size_t i = 0; i < want.size(); ++i)
    ASSERT_EQ(got[i], want[i]) << t.sw << "x" << t.sh << " into " << t.dw << "x" << t.dh << " at " << t.degrees
                               << " degrees, part " << t.x0 << "," << t.y0 << " to " << t.x1 << "," << t.y1 << " and "
                               << more.size() << " more: pixel " << i % (pitch / 4) << "," << i / (pitch / 4);
  // Turned straight over a layer onto a screen (the square at 3, 2 on it): each part's pixels
  // are the turned ones blended over the layer's, the rest of the screen is left.
  const int sw = t.dw + 7, sh = t.dh + 5, ox = 3, oy = 2;
  const uint32_t mask = (t.dw + t.dh) % 2 ? ~0u : 0x00ffffffu;
  std::vector<uint32_t> under(static_cast<size_t>(sw) * sh), screen(under.size());
  for (uint32_t& px : under) px = rng();
  for (uint32_t& px : screen) px = rng();
  std::vector<uint32_t> expect = screen, strip;
  for (const auto& p : parts)
    for (int y = std::max(0, p.y0); y < std::min(t.dh, p.y1); ++y)
      for (int x = std::max(0, p.x0); x < std::min(t.dw, p.x1); ++x) {
        const size_t at = static_cast<size_t>(oy + y) * sw + ox + x;
        expect[at] = eng::blit::BlendPixel(want[static_cast<size_t>(y) * (pitch / 4) + x], under[at] & mask);
      }
  eng::Resampler::TurnNearestPartsOver(src.data(), t.sw, t.sh, t.degrees, t.dw, t.dh, parts.data(), parts.size(),
                                       {under.data(), sw * 4}, {screen.data(), sw * 4}, ox, oy, mask, strip);
  for (size_t i = 0; i < screen.size(); ++i)
    ASSERT_EQ(screen[i], expect[i]) << "over a layer: " << t.sw << "x" << t.sh << " into " << t.dw << "x" << t.dh
                                    << " at " << t.degrees << " degrees, pixel " << i % sw << "," << i / sw;
}

TEST(Resampler, TheRoughTurnOfAPartPicksTheSamePixelsAsThePlainLoop) {
  std::mt19937 rng(20261226);
  // Edges first: a pixel, a line each way, quarter and half turns, a part past the edges, an
  // empty part, a row wider than the four-at-a-time sums take (the plain loop then).
  const Case edges[] = {
      {1, 1, 3, 3, 37, 0, 0, 3, 3},
      {1, 9, 12, 12, 45, 0, 0, 12, 12},
      {9, 1, 12, 12, 135, -5, -5, 40, 40},
      {31, 17, 40, 40, 90, 0, 0, 40, 40},
      {31, 17, 40, 40, -90, 3, 2, 37, 38},
      {31, 17, 40, 40, 180, 0, 0, 40, 40},
      {31, 17, 40, 40, 0, 0, 0, 40, 40},
      {64, 64, 93, 93, 45, 10, 10, 10, 50},
      {64, 64, 93, 93, 30, 50, 80, 20, 90},
      {200, 150, 260, 260, 1e-3, 0, 0, 260, 260},
      {200, 150, 260, 260, 359.99, 0, 0, 260, 260},
      {33000, 2, 60, 60, 0.5, 0, 0, 60, 60},
      {33000, 2, 60, 60, 89.5, 0, 0, 60, 60},
      {16, 70000, 60, 60, 0.5, 0, 0, 60, 60},
  };
  for (const Case& t : edges) ExpectSameTurn(t, rng);
  // Then many at random: any size, any angle, destinations from tiny to roomier than the
  // turned picture, parts of any width (down to a pixel) anywhere, some reaching past the edge.
  std::uniform_real_distribution<double> angle(-720, 720);
  for (int n = 0; n < 400; ++n) {
    Case t;
    t.sw = 1 + static_cast<int>(rng() % 180), t.sh = 1 + static_cast<int>(rng() % 180);
    t.degrees = n % 8 == 0 ? 45.0 * static_cast<int>(rng() % 16) : angle(rng);
    int tw = 0, th = 0;
    eng::Resampler::TurnedSize(t.sw, t.sh, t.degrees, tw, th);
    const int side = static_cast<int>(std::ceil(std::hypot(t.sw, t.sh))) + 2;
    switch (n % 3) {
      case 0:
        t.dw = tw, t.dh = th;
        break;
      case 1:
        t.dw = t.dh = side;
        break;
      default:
        t.dw = 1 + static_cast<int>(rng() % (tw + 40)), t.dh = 1 + static_cast<int>(rng() % (th + 40));
    }
    t.x0 = static_cast<int>(rng() % (t.dw + 8)) - 4, t.y0 = static_cast<int>(rng() % (t.dh + 8)) - 4;
    t.x1 = t.x0 + static_cast<int>(rng() % (n % 2 ? 9 : t.dw + 8)),
    t.y1 = t.y0 + 1 + static_cast<int>(rng() % (t.dh + 4));
    // Every other case, more parts after it in one call: bands of rows, pieces of them side
    // by side, some empty or overlapping.
    std::vector<eng::Resampler::Part> more;
    for (int m = n % 2 ? static_cast<int>(rng() % 6) : 0; m > 0; --m) {
      const int x = static_cast<int>(rng() % (t.dw + 4)) - 2, y = static_cast<int>(rng() % (t.dh + 4)) - 2;
      more.push_back({x, y, x + static_cast<int>(rng() % (t.dw + 2)), y + static_cast<int>(rng() % 40)});
    }
    ExpectSameTurn(t, rng, more);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
