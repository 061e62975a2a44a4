#include "platform/render/PixelBlit.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Where the machine has AVX2 (checked as the game runs), the same sums eight pixels at a time.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define SAMOSA_AVX2 1
#define AVX2 __attribute__((target("avx2")))
#endif

namespace eng::blit {

namespace {

const uint32_t* Row(ConstPixels p, int y) {
  return reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(p.first) + static_cast<long>(y) * p.pitch);
}
uint32_t* Row(Pixels p, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(p.first) + static_cast<long>(y) * p.pitch);
}

// The rows of a copy lie a screen's width apart, each only part of a page: the one read two
// rows on is asked for now, so that its first lines are not waited for (the machine's own
// look-ahead stops at each page).
inline void AskAhead(ConstPixels p, int y, int h, int w) {
  if (y + 2 >= h) return;
  const char* row = reinterpret_cast<const char*>(Row(p, y + 2));
  for (int o = 0; o < w * 4; o += 64) __builtin_prefetch(row + o, 0);
}

// x / 255 for 0 <= x <= 255 * 255, as SDL divides.
inline uint32_t Div255(uint32_t x) { return x / 255; }

#if defined(__SSE2__)
// The same, on sixteen-bit lanes: (x + 1 + (x >> 8)) >> 8 equals x / 255 over that range.
inline __m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha (its fourth sixteen-bit lane) in all four of its lanes.
inline __m128i SpreadAlpha(__m128i px16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
// The pixel-alpha blend of two pixels spread on sixteen-bit lanes.
inline __m128i Blend2(__m128i s, __m128i d, __m128i alphaLane, __m128i ff) {
  const __m128i a = SpreadAlpha(s);
  const __m128i sa = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLane)), 8);
  const __m128i da = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, ff)), 8);
  return _mm_add_epi16(sa, da);
}
// The pixel-alpha blend of four pixels over four: clear ones leave `d`, opaque ones are `s`.
inline __m128i Blend4(__m128i s, __m128i d, __m128i clear, __m128i opaque) {
  const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xff);
  const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
  const __m128i lo = Blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), alphaLane, ff);
  const __m128i hi = Blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), alphaLane, ff);
  __m128i r = _mm_packus_epi16(lo, hi);
  r = _mm_or_si128(_mm_andnot_si128(clear, r), _mm_and_si128(clear, d));
  return _mm_or_si128(_mm_andnot_si128(opaque, r), _mm_and_si128(opaque, s));
}
// The tinted blend of two pixels spread on sixteen-bit lanes; `tint` holds B, G, R, A per pixel.
inline __m128i TintBlend2(__m128i s, __m128i d, __m128i tint, __m128i alphaLane, __m128i ff) {
  const __m128i t = Div255(_mm_mullo_epi16(s, tint));  // tinted, faded
  const __m128i a = SpreadAlpha(t);
  const __m128i pre = Div255(_mm_mullo_epi16(t, _mm_or_si128(a, alphaLane)));  // times its alpha
  return _mm_add_epi16(pre, Div255(_mm_mullo_epi16(_mm_xor_si128(a, ff), d)));
}
#endif

bool narrow = false;  // NarrowSums

#if defined(SAMOSA_AVX2)
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has && !narrow;
}
// The sums above on eight pixels: the same steps within each half of the register.
AVX2 inline __m256i Div255x(__m256i x) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}
AVX2 inline __m256i SpreadAlphaX(__m256i px16) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
AVX2 inline __m256i Blend2x(__m256i s, __m256i d, __m256i alphaLane, __m256i ff) {
  const __m256i a = SpreadAlphaX(s);
  const __m256i sa = _mm256_srli_epi16(_mm256_mullo_epi16(s, _mm256_or_si256(a, alphaLane)), 8);
  const __m256i da = _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_xor_si256(a, ff)), 8);
  return _mm256_add_epi16(sa, da);
}
AVX2 inline __m256i TintBlend2x(__m256i s, __m256i d, __m256i tint, __m256i alphaLane, __m256i ff) {
  const __m256i t = Div255x(_mm256_mullo_epi16(s, tint));
  const __m256i a = SpreadAlphaX(t);
  const __m256i pre = Div255x(_mm256_mullo_epi16(t, _mm256_or_si256(a, alphaLane)));
  return _mm256_add_epi16(pre, Div255x(_mm256_mullo_epi16(_mm256_xor_si256(a, ff), d)));
}

// The lanes of the last n < 8 pixels of a row, loaded and stored alone.
AVX2 inline __m256i Lanes(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Each row of w x h pixels eight at a time, `eight(sp, dp)` the eight drawn from the picture's
// `sp` and the `dp` under them (ANDed with `mask`), the last few of a row in lanes of their
// own. `whole(sp, u, out)` may draw a full eight without what is under (true: drawn).
template <typename Eight, typename Whole>
AVX2 inline void EachEight(ConstPixels src, ConstPixels under, Pixels dst, int w, int h, uint32_t mask, Eight eight,
                           Whole whole) {
  const __m256i m = _mm256_set1_epi32(static_cast<int>(mask));
  for (int y = 0; y < h; ++y) {
    AskAhead(under, y, h, w);
    const uint32_t* s = Row(src, y);
    const uint32_t* u = Row(under, y);
    uint32_t* d = Row(dst, y);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
      const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
      __m256i* out = reinterpret_cast<__m256i*>(d + x);
      if (whole(sp, u + x, out)) continue;
      const __m256i dp = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(u + x)), m);
      _mm256_storeu_si256(out, eight(sp, dp));
    }
    if (x < w) {
      const __m256i lanes = Lanes(w - x);
      const __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + x), lanes);
      const __m256i dp = _mm256_and_si256(_mm256_maskload_epi32(reinterpret_cast<const int*>(u + x), lanes), m);
      _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), lanes, eight(sp, dp));
    }
  }
}

// Blend (`under` == `dst`, `mask` ~0u: clear pixels are left) or BlendOver, eight at a time.
AVX2 void BlendRowsAvx2(ConstPixels src, ConstPixels under, Pixels dst, int w, int h, uint32_t mask) {
  const bool over = under.first != dst.first;
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(255), ff = _mm256_set1_epi16(0xff);
  const __m256i alphaLane = _mm256_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0);
  const __m256i m = _mm256_set1_epi32(static_cast<int>(mask));
  const auto blend = [&](__m256i sp, __m256i dp) AVX2 {
    const __m256i a = _mm256_srli_epi32(sp, 24);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero), opaque = _mm256_cmpeq_epi32(a, full);
    const __m256i lo = Blend2x(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), alphaLane, ff);
    const __m256i hi = Blend2x(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), alphaLane, ff);
    __m256i r = _mm256_packus_epi16(lo, hi);
    r = _mm256_or_si256(_mm256_andnot_si256(clear, r), _mm256_and_si256(clear, dp));
    return _mm256_or_si256(_mm256_andnot_si256(opaque, r), _mm256_and_si256(opaque, sp));
  };
  // Eight wholly clear (what is under shows) or wholly opaque (copied).
  const auto whole = [&](__m256i sp, const uint32_t* u, __m256i* out) AVX2 {
    const __m256i a = _mm256_srli_epi32(sp, 24);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) {
      if (over) _mm256_storeu_si256(out, _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(u)), m));
      return true;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, full)) != -1) return false;
    _mm256_storeu_si256(out, sp);
    return true;
  };
  EachEight(src, under, dst, w, h, mask, blend, whole);
}

AVX2 void TintBlendRowsAvx2(ConstPixels src, ConstPixels under, Pixels dst, int w, int h, const uint8_t rgba[4],
                            bool screenAlpha, uint32_t mask) {
  const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(0xff);
  const __m256i alphaLane = _mm256_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0);
  const __m256i tint = _mm256_set_epi16(rgba[3], rgba[0], rgba[1], rgba[2], rgba[3], rgba[0], rgba[1], rgba[2], rgba[3],
                                        rgba[0], rgba[1], rgba[2], rgba[3], rgba[0], rgba[1], rgba[2]);
  const __m256i keep = _mm256_set1_epi32(screenAlpha ? -1 : 0x00ffffff);
  const auto tinted = [&](__m256i sp, __m256i dp) AVX2 {
    const __m256i lo = TintBlend2x(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), tint, alphaLane, ff);
    const __m256i hi = TintBlend2x(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), tint, alphaLane, ff);
    return _mm256_and_si256(_mm256_packus_epi16(lo, hi), keep);
  };
  EachEight(src, under, dst, w, h, mask, tinted, [](__m256i, const uint32_t*, __m256i*) AVX2 { return false; });
}
#endif

}  // namespace

void NarrowSums(bool on) { narrow = on; }

void* AllocateBig(size_t bytes) {
  constexpr size_t kBig = size_t{2} << 20;
  const size_t size = (bytes + kBig - 1) / kBig * kBig;
  void* p = std::aligned_alloc(kBig, size);
  if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  madvise(p, size, MADV_HUGEPAGE);  // a hint: without it the pages are only smaller
#endif
  return p;
}

void FreeBig(void* p) { std::free(p); }

uint32_t BlendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
    const uint32_t sm = shift == 24 ? 255 : a;  // the alpha part is multiplied by 255
    out |= (((sc * sm) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
  }
  return out;
}

uint32_t TintBlendPixel(uint32_t s, uint32_t d, const uint8_t rgba[4], bool screenAlpha) {
  const uint32_t sa = Div255((s >> 24) * rgba[3]);
  const uint32_t mod[3] = {rgba[2], rgba[1], rgba[0]};  // B, G, R
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    const uint32_t sc = Div255(Div255(((s >> (8 * c)) & 0xff) * mod[c]) * sa);
    out |= (sc + Div255((255 - sa) * ((d >> (8 * c)) & 0xff))) << (8 * c);
  }
  if (screenAlpha) out |= (sa + Div255((255 - sa) * (d >> 24))) << 24;
  return out;
}

void Copy(ConstPixels src, Pixels dst, int w, int h, uint32_t mask) {
  for (int y = 0; y < h; ++y) {
    AskAhead(src, y, h, w);
    const uint32_t* s = Row(src, y);
    uint32_t* d = Row(dst, y);
    if (mask == ~0u) {
      std::memcpy(d, s, static_cast<size_t>(w) * 4);
      continue;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i m = _mm_set1_epi32(static_cast<int>(mask));
    for (; x + 4 <= w; x += 4)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                       _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x)), m));
#endif
    for (; x < w; ++x) d[x] = s[x] & mask;
  }
}

void Blend(ConstPixels src, Pixels dst, int w, int h) {
#if defined(SAMOSA_AVX2)
  if (HasAvx2()) return BlendRowsAvx2(src, {dst.first, dst.pitch}, dst, w, h, ~0u);
#endif
  for (int y = 0; y < h; ++y) {
    AskAhead({dst.first, dst.pitch}, y, h, w);
    const uint32_t* s = Row(src, y);
    uint32_t* d = Row(dst, y);
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    for (; x + 4 <= w; x += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      const __m128i a = _mm_srli_epi32(sp, 24);
      const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full);
      const int clearBits = _mm_movemask_epi8(clear), opaqueBits = _mm_movemask_epi8(opaque);
      if (clearBits == 0xffff) continue;  // nothing to draw
      __m128i* out = reinterpret_cast<__m128i*>(d + x);
      if (opaqueBits == 0xffff) {
        _mm_storeu_si128(out, sp);
        continue;
      }
      _mm_storeu_si128(out, Blend4(sp, _mm_loadu_si128(out), clear, opaque));
    }
#endif
    for (; x < w; ++x) d[x] = BlendPixel(s[x], d[x]);
  }
}

void BlendOver(ConstPixels src, ConstPixels under, Pixels dst, int w, int h, uint32_t mask) {
#if defined(SAMOSA_AVX2)
  if (HasAvx2()) return BlendRowsAvx2(src, under, dst, w, h, mask);
#endif
  for (int y = 0; y < h; ++y) {
    AskAhead(under, y, h, w);
    const uint32_t* s = Row(src, y);
    const uint32_t* u = Row(under, y);
    uint32_t* d = Row(dst, y);
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    const __m128i m = _mm_set1_epi32(static_cast<int>(mask));
    for (; x + 4 <= w; x += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      const __m128i dp = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x)), m);
      const __m128i a = _mm_srli_epi32(sp, 24);
      const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), Blend4(sp, dp, clear, opaque));
    }
#endif
    for (; x < w; ++x) d[x] = BlendPixel(s[x], u[x] & mask);
  }
}

namespace {

// TintBlend over `under` (ANDed with `mask`) into `dst`; `under` may be `dst` itself.
void TintBlendRows(ConstPixels src, ConstPixels under, Pixels dst, int w, int h, const uint8_t rgba[4],
                   bool screenAlpha, uint32_t mask) {
#if defined(SAMOSA_AVX2)
  if (HasAvx2()) return TintBlendRowsAvx2(src, under, dst, w, h, rgba, screenAlpha, mask);
#endif
  for (int y = 0; y < h; ++y) {
    AskAhead(under, y, h, w);
    const uint32_t* s = Row(src, y);
    const uint32_t* u = Row(under, y);
    uint32_t* d = Row(dst, y);
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xff);
    const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i tint = _mm_set_epi16(rgba[3], rgba[0], rgba[1], rgba[2], rgba[3], rgba[0], rgba[1], rgba[2]);
    const __m128i keep = _mm_set1_epi32(screenAlpha ? -1 : 0x00ffffff), m = _mm_set1_epi32(static_cast<int>(mask));
    for (; x + 4 <= w; x += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      const __m128i dp = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x)), m);
      const __m128i lo = TintBlend2(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), tint, alphaLane, ff);
      const __m128i hi = TintBlend2(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), tint, alphaLane, ff);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
    }
#endif
    for (; x < w; ++x) d[x] = TintBlendPixel(s[x], u[x] & mask, rgba, screenAlpha);
  }
}

}  // namespace

void TintBlend(ConstPixels src, Pixels dst, int w, int h, const uint8_t rgba[4], bool screenAlpha) {
  TintBlendRows(src, {dst.first, dst.pitch}, dst, w, h, rgba, screenAlpha, ~0u);
}

void TintBlendOver(ConstPixels src, ConstPixels under, Pixels dst, int w, int h, const uint8_t rgba[4],
                   bool screenAlpha, uint32_t mask) {
  TintBlendRows(src, under, dst, w, h, rgba, screenAlpha, mask);
}

}  // namespace eng::blit
