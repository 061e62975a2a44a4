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

namespace eng::blit {

namespace {

const uint32_t* Row(ConstPixels p, int y) {
  return reinterpret_cast<const uint32_t*>(reinterpret_cast<const char*>(p.first) + static_cast<long>(y) * p.pitch);
}
uint32_t* Row(Pixels p, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(p.first) + static_cast<long>(y) * p.pitch);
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

}  // namespace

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
  for (int y = 0; y < h; ++y) {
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
  for (int y = 0; y < h; ++y) {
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
  for (int y = 0; y < h; ++y) {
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
