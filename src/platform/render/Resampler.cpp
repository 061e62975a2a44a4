#include "platform/render/Resampler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// Channels in memory order of an ARGB8888 pixel: b, g, r, a.
inline uint32_t Channel(uint32_t px, int c) { return (px >> (8 * c)) & 0xff; }

// A pixel from alpha-weighted channels scaled to 0..65025 (colour x alpha, alpha x 255).
inline uint32_t Pack(const uint32_t* p, bool premultiplied) {
  const uint32_t a16 = p[3];
  if (a16 == 0) return 0;
  const uint32_t a = std::min<uint32_t>(255, (a16 + 127) / 255);
  uint32_t px = a << 24;
  if (premultiplied) {
    for (int c = 0; c < 3; ++c) px |= std::min(a, (p[c] + 127) / 255) << (8 * c);
  } else if (a16 >= 65025) {
    for (int c = 0; c < 3; ++c) px |= std::min<uint32_t>(255, (p[c] + 127) / 255) << (8 * c);
  } else {
    const float inv = 255.0f / static_cast<float>(a16);
    for (int c = 0; c < 3; ++c)
      px |= std::min<uint32_t>(255, static_cast<uint32_t>(static_cast<float>(p[c]) * inv + 0.5f)) << (8 * c);
  }
  return px;
}

}  // namespace

void Resampler::MakeTaps(int from, int to, Taps& t) {
  t.first.assign(to, 0);
  t.count.assign(to, 0);
  if (to < from) {
    // Shrinking: destination pixel i covers source [i*from, (i+1)*from) in units of 1/to of a
    // source pixel; each source pixel it touches weighs by the overlap.
    t.stride = from / to + 2;
    t.weights.assign(static_cast<size_t>(to) * t.stride, 0);
    for (int i = 0; i < to; ++i) {
      const long long lo = static_cast<long long>(i) * from, hi = lo + from;
      const int s0 = static_cast<int>(lo / to), s1 = static_cast<int>(std::min<long long>(from, (hi + to - 1) / to));
      uint32_t* w = &t.weights[static_cast<size_t>(i) * t.stride];
      uint32_t sum = 0, biggest = 0;
      int most = 0;
      for (int s = s0; s < s1; ++s) {
        const long long overlap = std::min<long long>(hi, (s + 1LL) * to) - std::max<long long>(lo, 1LL * s * to);
        w[s - s0] = static_cast<uint32_t>(overlap * kOne / from);
        sum += w[s - s0];
        if (w[s - s0] > biggest) biggest = w[s - s0], most = s - s0;
      }
      w[most] += kOne - sum;  // rounding: the weights add up exactly
      t.first[i] = s0, t.count[i] = s1 - s0;
    }
    return;
  }
  // Growing (or the same size): the two nearest source pixels, blended by distance.
  t.stride = 2;
  t.weights.assign(static_cast<size_t>(to) * 2, 0);
  for (int i = 0; i < to; ++i) {
    const double u = (i + 0.5) * from / to - 0.5;
    int s0 = static_cast<int>(std::floor(u));
    uint32_t w1 = static_cast<uint32_t>(std::lround((u - s0) * kOne));
    if (s0 < 0) s0 = 0, w1 = 0;
    if (s0 >= from - 1) s0 = from - 1, w1 = 0;
    uint32_t* w = &t.weights[static_cast<size_t>(i) * 2];
    w[0] = kOne - w1, w[1] = w1;
    t.first[i] = s0, t.count[i] = w1 ? 2 : 1;
  }
}

bool Resampler::FilterRow(RowSource& src, int y, uint32_t* out) {
  if (!src.ReadRow(y, row_.data())) return false;
  const int sw = src.width;
  uint32_t* wt = weighted_.data();
  for (int x = 0; x < sw; ++x) {
    const uint32_t px = row_[x], a = px >> 24;
    wt[4 * x + 0] = Channel(px, 0) * a;
    wt[4 * x + 1] = Channel(px, 1) * a;
    wt[4 * x + 2] = Channel(px, 2) * a;
    wt[4 * x + 3] = a * 255;
  }
  for (int j = 0; j < dw_; ++j) {
    const uint32_t* w = &x_.weights[static_cast<size_t>(j) * x_.stride];
    const uint32_t* p = wt + 4 * x_.first[j];
    uint32_t acc[4] = {kOne / 2, kOne / 2, kOne / 2, kOne / 2};
    for (int k = 0; k < x_.count[j]; ++k, p += 4)
      for (int c = 0; c < 4; ++c) acc[c] += w[k] * p[c];
    for (int c = 0; c < 4; ++c) out[4 * j + c] = acc[c] >> kOneShift;
  }
  return true;
}

bool Resampler::Resize(RowSource& src, int dw, int dh, bool mirrorX, bool mirrorY, bool premultiplied, uint32_t* dst,
                       int pitch) {
  const int sw = src.width, sh = src.height;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return false;
  dw_ = dw;
  MakeTaps(sw, dw, x_);
  MakeTaps(sh, dh, y_);
  row_.resize(sw);
  weighted_.resize(static_cast<size_t>(sw) * 4);
  // Consecutive destination rows share source rows: keep the last few filtered across.
  const int slots = y_.stride + 1;
  ring_.resize(static_cast<size_t>(slots) * dw * 4);
  ringRow_.assign(slots, -1);
  std::vector<const uint32_t*> rows(y_.stride);
  for (int j = 0; j < dh; ++j) {
    for (int k = 0; k < y_.count[j]; ++k) {
      const int s = y_.first[j] + k, slot = s % slots;
      uint32_t* filtered = &ring_[static_cast<size_t>(slot) * dw * 4];
      if (ringRow_[slot] != s) {
        if (!FilterRow(src, s, filtered)) return false;
        ringRow_[slot] = s;
      }
      rows[k] = filtered;
    }
    const uint32_t* w = &y_.weights[static_cast<size_t>(j) * y_.stride];
    uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(dst) + (mirrorY ? dh - 1 - j : j) * pitch);
    const int n = y_.count[j];
    for (int i = 0; i < dw; ++i) {
      uint32_t acc[4] = {kOne / 2, kOne / 2, kOne / 2, kOne / 2};
      for (int k = 0; k < n; ++k)
        for (int c = 0; c < 4; ++c) acc[c] += w[k] * rows[k][4 * i + c];
      for (uint32_t& a : acc) a >>= kOneShift;
      out[mirrorX ? dw - 1 - i : i] = Pack(acc, premultiplied);
    }
  }
  return true;
}

bool BufferRows::ReadRow(int y, uint32_t* dst) {
  std::copy(pixels_ + static_cast<size_t>(y) * width, pixels_ + static_cast<size_t>(y + 1) * width, dst);
  return true;
}

void Resampler::Nearest(const uint32_t* const* rows, int sw, int dw, int dh, bool mirrorX, bool mirrorY, uint32_t* dst,
                        int pitch) {
  // The source column of each pixel, worked out once rather than once a row.
  thread_local std::vector<int> columns;
  columns.resize(static_cast<size_t>(std::max(dw, 0)));
  for (int i = 0; i < dw; ++i) columns[i] = std::min(sw - 1, static_cast<int>((i + 0.5) * sw / dw));
  for (int j = 0; j < dh; ++j) {
    const uint32_t* row = rows[j];
    uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(dst) + (mirrorY ? dh - 1 - j : j) * pitch);
    if (mirrorX)
      for (int i = 0; i < dw; ++i) out[dw - 1 - i] = row[columns[i]];
    else
      for (int i = 0; i < dw; ++i) out[i] = row[columns[i]];
  }
}

bool Resampler::Opaque(const uint32_t* pixels, int w, int h, int pitch) {
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(pixels) + y * pitch);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

void Resampler::TurnedSize(int w, int h, double degrees, int& tw, int& th) {
  if (std::fmod(std::fabs(degrees), 360.0) == 0) {
    tw = w, th = h;
    return;
  }
  const double r = degrees * 3.14159265358979323846 / 180, c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
  tw = static_cast<int>(std::ceil(w * c + h * s - 1e-6)) + 2;
  th = static_cast<int>(std::ceil(w * s + h * c - 1e-6)) + 2;
}

void Resampler::TurnNearest(const uint32_t* src, int sw, int sh, double degrees, uint32_t* dst, int dw, int dh,
                            int pitch) {
  TurnNearestPart(src, sw, sh, degrees, dst, dw, dh, pitch, 0, 0, dw, dh);
}

namespace {

// The steps k >= 0 at which 0 <= start + step * k < limit, as [lo, hi) (lo >= hi: none).
std::pair<long long, long long> Inside(long long start, long long step, long long limit) {
  // Floor division, whatever the signs.
  const auto floorDiv = [](long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  if (step == 0) return start >= 0 && start < limit ? std::pair{0LL, 1LL << 40} : std::pair{0LL, 0LL};
  if (step > 0)  // start + step k >= 0 from lo on, < limit before hi
    return {std::max(0LL, floorDiv(-start + step - 1, step)), floorDiv(limit - start + step - 1, step)};
  // Going down: < limit from lo on, >= 0 before hi.
  return {std::max(0LL, floorDiv(start - limit - step, -step)), floorDiv(start - step, -step)};
}

// One row's run of pixels out[a..b) that land inside the source, the first at `u`, `v` (16.16,
// rounding added). Kept in 32 bits, exact: inside the source they lie in 0..size << 16. The
// row stays inside up to `pastRow`; `row` (its number) picks the lane that asks ahead.
void NearestRun(const uint32_t* src, int sw, int sh, uint32_t u, uint32_t v, int32_t du, int32_t dv, uint32_t* out,
                int a, int b, int pastRow, int row) {
  int x = a;
#if defined(__SSE2__)
  // Four pixels at a time: each lane holds its point's row in the high 16 bits and column in
  // the low ones, so that one multiply-add of 16-bit halves gives row * sw + column.
  if (b - a >= 4 && sw < 32768 && sh < 32768) {
    constexpr int kAhead = 64;  // the same row's pixels of the next run of columns
    const __m128i du4 = _mm_set1_epi32(4 * du), dv4 = _mm_set1_epi32(4 * dv);
    const __m128i high = _mm_set1_epi32(static_cast<int>(0xffff0000u)), mul = _mm_set1_epi32((sw << 16) | 1);
    __m128i us = _mm_setr_epi32(static_cast<int>(u), static_cast<int>(u + du), static_cast<int>(u + 2 * du),
                                static_cast<int>(u + 3 * du));
    __m128i vs = _mm_setr_epi32(static_cast<int>(v), static_cast<int>(v + dv), static_cast<int>(v + 2 * dv),
                                static_cast<int>(v + 3 * dv));
    // Roughly where the source point is kAhead pixels on: asked for early, the scattered reads
    // of a turned row wait less (its source lines are rarely still in the cache). One lane in
    // four, another in each row: neighbouring rows read nearly the same lines.
    const long ahead = static_cast<long>((static_cast<long long>(dv) * kAhead) >> 16) * sw +
                       static_cast<long>((static_cast<long long>(du) * kAhead) >> 16);
    const uintptr_t base = reinterpret_cast<uintptr_t>(src);
    for (int k = 0; x + 4 <= b; x += 4, ++k) {
      const __m128i rc = _mm_or_si128(_mm_and_si128(vs, high), _mm_srli_epi32(us, 16));
      const __m128i idx = _mm_madd_epi16(rc, mul);
      const int i0 = _mm_cvtsi128_si32(idx), i1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(idx, 1));
      const int i2 = _mm_cvtsi128_si32(_mm_shuffle_epi32(idx, 2)), i3 = _mm_cvtsi128_si32(_mm_shuffle_epi32(idx, 3));
      if (x + kAhead < pastRow) {
        const int lane = (k + row) & 3, ia = lane == 0 ? i0 : lane == 1 ? i1 : lane == 2 ? i2 : i3;
        __builtin_prefetch(reinterpret_cast<const char*>(base + 4 * (ia + ahead)));
      }
      out[x] = src[i0], out[x + 1] = src[i1], out[x + 2] = src[i2], out[x + 3] = src[i3];
      us = _mm_add_epi32(us, du4), vs = _mm_add_epi32(vs, dv4);
    }
    u += static_cast<uint32_t>(du) * static_cast<uint32_t>(x - a),
        v += static_cast<uint32_t>(dv) * static_cast<uint32_t>(x - a);
  }
#else
  (void)sh, (void)pastRow, (void)row;
#endif
  for (; x < b; ++x, u += du, v += dv) out[x] = src[static_cast<size_t>(v >> 16) * sw + (u >> 16)];
}

// Where the rows of a part turned land in the source, a strip of them at a time.
struct TurnStrip {
  static constexpr int kRows = 32;  // rows at a time, kTile columns at a time: the source they read stays in the cache
  static constexpr int kTile = 64;
  int y = 0, rows = 0, x0 = 0, x1 = 0;
  long long us[kRows], vs[kRows];  // each row's point at x0
  int lo[kRows], hi[kRows];        // the stretch of each row that lands inside the source (outside: see-through)
};

struct TurnGeometry {
  int sw, sh, dw, dh;
  double c, s;
  long long du, dv;
  static long long Fix(double v) { return static_cast<long long>(std::llround(v * 65536.0)); }
  void Rows(int y, int rows, int x0, int x1, TurnStrip& t) const {
    t.y = y, t.rows = rows, t.x0 = x0, t.x1 = x1;
    for (int i = 0; i < rows; ++i) {
      const double ox = 0.5 - dw * 0.5, oy = y + i + 0.5 - dh * 0.5;
      // From the row's first pixel, as the whole row would be, so that a part is the same pixels.
      const long long u = Fix(ox * c + oy * s + sw * 0.5 - 0.5) + 0x8000 + du * x0;
      const long long v = Fix(-ox * s + oy * c + sh * 0.5 - 0.5) + 0x8000 + dv * x0;
      const auto [ua, ub] = Inside(u, du, static_cast<long long>(sw) << 16);
      const auto [va, vb] = Inside(v, dv, static_cast<long long>(sh) << 16);
      const long long a = std::max(ua, va), b = std::min({ub, vb, static_cast<long long>(x1 - x0)});
      t.us[i] = u, t.vs[i] = v;
      t.lo[i] = static_cast<int>(x0 + std::min(a, static_cast<long long>(x1 - x0)));
      t.hi[i] = b > a ? static_cast<int>(x0 + b) : t.lo[i];
    }
  }
  // Asks for the source lines row `i` of the strip's first columns reads, a strip ahead.
  void Prefetch(const uint32_t* src, const TurnStrip& t, int i) const {
    const int e = std::min(t.x1, t.x0 + TurnStrip::kTile);
    const int a = t.lo[i], b = std::min(t.hi[i], e);
    long long u = t.us[i] + du * (a - t.x0), v = t.vs[i] + dv * (a - t.x0);
    for (int x = a + (i & 3); x < b; x += 4, u += 4 * du, v += 4 * dv)
      __builtin_prefetch(src + static_cast<size_t>(v >> 16) * sw + (u >> 16));
  }
};

// Asks for the cache lines of `row`'s pixels x0..x1 (not included), to be written.
void AskAhead(const uint32_t* row, int x0, int x1) {
  const uintptr_t first = reinterpret_cast<uintptr_t>(row + x0), end = reinterpret_cast<uintptr_t>(row + x1);
  for (uintptr_t line = first & ~uintptr_t{63}; line < end; line += 64)
    __builtin_prefetch(reinterpret_cast<const char*>(line), 1);
}

// Where the turned pixels go: into the rows of a texture...
struct IntoRows {
  uint32_t* dst;
  int pitch;
  uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(dst) + y * pitch); }
  uint32_t* Out(int y, int /*i*/, int tx) const { return Row(y) + tx; }
  void Ahead(int y, int x0, int x1) const { AskAhead(Row(y), x0, x1); }
  void Done(int /*y*/, int /*rows*/, int /*x0*/, int /*x1*/) {}
};

// ...or into a strip of rows held in the cache, blended from there over a layer's pixels onto
// the screen a strip at a time, row by row.
struct OverLayer {
  blit::ConstPixels under;
  blit::Pixels screen;
  int ox, oy;
  uint32_t mask;
  uint32_t* strip;  // TurnStrip::kRows rows of `width` pixels
  int width;
  uint32_t* Out(int /*y*/, int i, int tx) { return strip + static_cast<size_t>(i) * width + tx; }
  void Ahead(int /*y*/, int /*x0*/, int /*x1*/) const {}  // BlendOver asks for the rows it reads
  void Done(int y, int rows, int x0, int x1) {
    const long row = oy + y, x = ox + x0;
    blit::BlendOver(
        {strip + x0, width * 4},
        {reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(under.first) + row * under.pitch) + x,
         under.pitch},
        {reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(screen.first) + row * screen.pitch) + x, screen.pitch},
        x1 - x0, rows, mask);
  }
};

template <typename Sink>
void TurnParts(const uint32_t* src, int sw, int sh, double degrees, int dw, int dh, const Resampler::Part* parts,
               size_t count, Sink& sink) {
  // As Turn, the point carried in 16.16 fixed point, but rounded to the nearest pixel.
  const double r = degrees * 3.14159265358979323846 / 180, c = std::cos(r), s = std::sin(r);
  const TurnGeometry g{sw, sh, dw, dh, c, s, TurnGeometry::Fix(c), TurnGeometry::Fix(-s)};
  constexpr int kRows = TurnStrip::kRows, kTile = TurnStrip::kTile;
  // The strips in order, each worked out a strip ahead of its turn, so that the last columns of
  // one ask for what the first of the next need.
  size_t k = 0;
  int ry = 0;
  const auto nextStrip = [&](TurnStrip& t) {
    for (; k < count; ++k) {
      const Resampler::Part& p = parts[k];
      const int x0 = std::max(0, p.x0), y0 = std::max(0, p.y0), x1 = std::min(dw, p.x1), y1 = std::min(dh, p.y1);
      if (x1 <= x0 || y1 <= y0) continue;
      ry = std::max(ry, y0);  // the part's first strip, or the one after the last
      g.Rows(ry, std::min(kRows, y1 - ry), x0, x1, t);
      ry += kRows;
      if (ry >= y1) ++k, ry = 0;
      return true;
    }
    return false;
  };
  TurnStrip strips[2];
  TurnStrip* cur = &strips[0];
  TurnStrip* next = &strips[1];
  if (!nextStrip(*cur)) return;
  for (bool more = true; more;) {
    more = nextStrip(*next);
    const int x0 = cur->x0, x1 = cur->x1;
    for (int tx = x0; tx < x1; tx += kTile) {
      const int te = std::min(x1, tx + kTile);
      const bool last = te == x1;
      for (int i = 0; i < cur->rows; ++i) {
        uint32_t* out = sink.Out(cur->y + i, i, tx);  // pixel tx of the row
        const int a = std::clamp(cur->lo[i], tx, te), b = std::clamp(cur->hi[i], a, te);
        if (!last) {
          // This row's destination lines for the next columns, asked for early likewise.
          sink.Ahead(cur->y + i, te, std::min(x1, te + kTile));
        } else if (more && i < next->rows) {
          sink.Ahead(next->y + i, next->x0, std::min(next->x1, next->x0 + kTile));
          g.Prefetch(src, *next, i);
        }
        for (int x = tx; x < a; ++x) out[x - tx] = 0;
        if (b > a)
          NearestRun(src, sw, sh, static_cast<uint32_t>(cur->us[i] + g.du * (a - x0)),
                     static_cast<uint32_t>(cur->vs[i] + g.dv * (a - x0)), static_cast<int32_t>(g.du),
                     static_cast<int32_t>(g.dv), out + (a - tx), 0, b - a, cur->hi[i] - a, i);
        for (int x = b; x < te; ++x) out[x - tx] = 0;
      }
    }
    sink.Done(cur->y, cur->rows, x0, x1);
    std::swap(cur, next);
  }
}

}  // namespace

void Resampler::TurnNearestPart(const uint32_t* src, int sw, int sh, double degrees, uint32_t* dst, int dw, int dh,
                                int pitch, int x0, int y0, int x1, int y1) {
  const Part part{x0, y0, x1, y1};
  TurnNearestParts(src, sw, sh, degrees, dst, dw, dh, pitch, &part, 1);
}

void Resampler::TurnNearestParts(const uint32_t* src, int sw, int sh, double degrees, uint32_t* dst, int dw, int dh,
                                 int pitch, const Part* parts, size_t count) {
  IntoRows sink{dst, pitch};
  TurnParts(src, sw, sh, degrees, dw, dh, parts, count, sink);
}

void Resampler::TurnNearestPartsOver(const uint32_t* src, int sw, int sh, double degrees, int dw, int dh,
                                     const Part* parts, size_t count, blit::ConstPixels under, blit::Pixels screen,
                                     int x, int y, uint32_t mask, std::vector<uint32_t>& strip) {
  strip.resize(static_cast<size_t>(TurnStrip::kRows) * dw);
  OverLayer sink{under, screen, x, y, mask, strip.data(), dw};
  TurnParts(src, sw, sh, degrees, dw, dh, parts, count, sink);
}

void Resampler::Turn(const uint32_t* src, int sw, int sh, double degrees, uint32_t* dst, int dw, int dh, int pitch) {
  // Each destination pixel centre, turned back, lands somewhere in the source; stepping
  // along a row moves that point by a fixed amount, so it is carried in 16.16 fixed point.
  const double r = degrees * 3.14159265358979323846 / 180, c = std::cos(r), s = std::sin(r);
  constexpr double kFix = 65536.0;
  const auto fix = [](double v) { return static_cast<long long>(std::llround(v * kFix)); };
  const long long du = fix(c), dv = fix(-s);
  auto at = [&](int x, int y) -> uint32_t {
    return (x >= 0 && y >= 0 && x < sw && y < sh) ? src[static_cast<size_t>(y) * sw + x] : 0;
  };
  for (int y = 0; y < dh; ++y) {
    uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(dst) + y * pitch);
    const double ox = 0.5 - dw * 0.5, oy = y + 0.5 - dh * 0.5;
    // Source point of this row's first pixel centre, in source pixels from the top left,
    // less half a pixel so that whole numbers fall on pixel centres.
    long long u = fix(ox * c + oy * s + sw * 0.5 - 0.5), v = fix(-ox * s + oy * c + sh * 0.5 - 0.5);
    for (int x = 0; x < dw; ++x, u += du, v += dv) {
      const long long fu = u >> 16, fv = v >> 16;
      if (fu < -1 || fv < -1 || fu >= sw || fv >= sh) {
        out[x] = 0;
        continue;
      }
      const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
      const uint32_t ax = static_cast<uint32_t>(u >> 8) & 0xff, ay = static_cast<uint32_t>(v >> 8) & 0xff;
      const uint32_t p00 = at(x0, y0), p10 = at(x0 + 1, y0), p01 = at(x0, y0 + 1), p11 = at(x0 + 1, y0 + 1);
      const uint32_t w00 = (256 - ax) * (256 - ay), w10 = ax * (256 - ay), w01 = (256 - ax) * ay, w11 = ax * ay;
      uint32_t acc[4];
      for (int ch = 0; ch < 4; ++ch)
        acc[ch] = (Channel(p00, ch) * w00 + Channel(p10, ch) * w10 + Channel(p01, ch) * w01 + Channel(p11, ch) * w11 +
                   32768) >>
                  16;
      // Back to straight alpha.
      const uint32_t a = acc[3];
      if (a == 0) {
        out[x] = 0;
        continue;
      }
      uint32_t px = a << 24;
      for (int ch = 0; ch < 3; ++ch) px |= std::min<uint32_t>(255, (acc[ch] * 255 + a / 2) / a) << (8 * ch);
      out[x] = px;
    }
  }
}

}  // namespace eng
