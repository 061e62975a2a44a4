#pragma once
// One-to-one copies of 32-bit pixels onto the software renderer's screen, pixel for pixel what
// SDL's own software blitters draw, several pixels at a time.
//
// SDL copies a see-through picture one pixel at a time (about 0.4 billion pixels a second),
// and a plain one into a screen without an alpha channel one pixel at a time too; the sums
// below are SDL's, done four pixels at a time where the machine has SSE2. The source is
// ARGB8888; the screen ARGB8888 or RGB888 (its top byte written as SDL writes it).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::blit {

/// True where these sums are the ones SDL's software blitters use (its x86 builds); elsewhere
/// SDL draws every copy itself.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && !defined(__EMSCRIPTEN__)
constexpr bool kMatchesSdl = true;
#else
constexpr bool kMatchesSdl = false;
#endif

/// Where the machine has AVX2 the blends take eight pixels at a time; on: four at most, as
/// on a machine without it (for tests of both).
void NarrowSums(bool on);

/// Memory for a screen's worth of pixels copied every frame: in pages of 2 MB where the
/// system gives them, so that copies of its rectangles do not miss the address cache row
/// after row.
void* AllocateBig(size_t bytes);
void FreeBig(void* p);
template <typename T>
struct BigPages {
  using value_type = T;
  BigPages() = default;
  template <typename U>
  BigPages(const BigPages<U>&) {}
  T* allocate(size_t n);
  void deallocate(T* p, size_t) { FreeBig(p); }
  template <typename U>
  bool operator==(const BigPages<U>&) const {
    return true;
  }
  template <typename U>
  bool operator!=(const BigPages<U>&) const {
    return false;
  }
};
template <typename T>
T* BigPages<T>::allocate(size_t n) {
  return static_cast<T*>(AllocateBig(n * sizeof(T)));
}
using ScreenPixels = std::vector<uint32_t, BigPages<uint32_t>>;

/// Rows of pixels: the first one and the bytes from one row to the next.
struct Pixels {
  uint32_t* first = nullptr;
  int pitch = 0;
};
struct ConstPixels {
  const uint32_t* first = nullptr;
  int pitch = 0;
};

/// Copies w x h pixels, each ANDed with `mask` (0x00ffffff into a screen without alpha, as
/// SDL drops it; ~0u: a plain copy).
void Copy(ConstPixels src, Pixels dst, int w, int h, uint32_t mask);

/// Blends w x h pixels over the screen by each pixel's alpha, with SDL's rounding (the sum
/// its blend of ARGB8888 onto an RGB screen uses: each part (s*a >> 8) + (d*(255-a) >> 8),
/// fully clear pixels left, fully opaque ones copied).
void Blend(ConstPixels src, Pixels dst, int w, int h);

/// Blend, but over `under` (a layer's pixels, ANDed with `mask` as Copy would put them on the
/// screen) into `dst`: the copy of `under` and the blend over it in one pass.
void BlendOver(ConstPixels src, ConstPixels under, Pixels dst, int w, int h, uint32_t mask);

/// Blends w x h pixels tinted by r, g, b and faded by a (255: unchanged), with SDL's sums for
/// a tinted blend (divisions by 255). `screenAlpha`: the screen keeps an alpha channel
/// (ARGB8888); without one the top byte is written 0.
void TintBlend(ConstPixels src, Pixels dst, int w, int h, const uint8_t rgba[4], bool screenAlpha);
/// TintBlend over `under` (ANDed with `mask`) into `dst`, as BlendOver is Blend's.
void TintBlendOver(ConstPixels src, ConstPixels under, Pixels dst, int w, int h, const uint8_t rgba[4],
                   bool screenAlpha, uint32_t mask);

/// One pixel of each, for tests and the ends of rows: the sums written out plainly.
uint32_t BlendPixel(uint32_t s, uint32_t d);
uint32_t TintBlendPixel(uint32_t s, uint32_t d, const uint8_t rgba[4], bool screenAlpha);

}  // namespace eng::blit
