#pragma once
// Art resized and turned on the CPU, once, for textures made at the size and angle the screen
// shows them: SDL's software renderer would otherwise redo that work in every frame, through
// temporary surfaces. Pixels are ARGB8888 with straight alpha; colours are averaged weighted
// by their alpha, so the unseen colour of see-through pixels never darkens an edge.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/PixelBlit.h"

namespace eng {

/// Rows of a picture, read on demand (from an atlas page, or from a rendered text).
class RowSource {
 public:
  RowSource(int w, int h) : width(w), height(h) {}
  virtual ~RowSource() = default;
  /// Copies row `y` (ARGB8888, `width` pixels) into `dst`; false when it cannot be read.
  virtual bool ReadRow(int y, uint32_t* dst) = 0;
  /// A name that tells these pixels apart from any other picture's, and a stamp that changes
  /// when they do, for keeping what is made from them on disk; false: nothing is kept.
  virtual bool CacheName(std::string& /*name*/, uint64_t& /*stamp*/) const { return false; }
  /// A reader of the same pixels for another thread, valid for as long as their owner lives
  /// and safe beside this one once this one has read a row; nullptr: none (they are copied).
  virtual std::unique_ptr<RowSource> Detach() const { return nullptr; }
  const int width, height;
};

/// A picture held whole in memory (`width` pixels a row).
class BufferRows : public RowSource {
 public:
  BufferRows(const uint32_t* pixels, int w, int h) : RowSource(w, h), pixels_(pixels) {}
  bool ReadRow(int y, uint32_t* dst) override;

 private:
  const uint32_t* pixels_;
};

class Resampler {
 public:
  /// Resizes the whole source to `dw` x `dh` pixels into `dst` (`pitch` bytes per row).
  /// Shrinking averages the source area under each pixel; growing blends the nearest two in
  /// each direction. `mirrorX` / `mirrorY` flip the result; `premultiplied` leaves the colours
  /// multiplied by alpha, as Turn wants them. False when the source cannot be read.
  bool Resize(RowSource& src, int dw, int dh, bool mirrorX, bool mirrorY, bool premultiplied, uint32_t* dst, int pitch);
  /// The quick and rough Resize: each pixel the nearest source pixel, nothing averaged. A
  /// stand-in for the few frames until the smooth one is made. `rows[j]` is the source row
  /// (`sw` pixels) that destination row `j` samples, NearestRow(j, sh, dh): only those rows
  /// need reading.
  static void Nearest(const uint32_t* const* rows, int sw, int dw, int dh, bool mirrorX, bool mirrorY, uint32_t* dst,
                      int pitch);
  /// The source row (of `sh`) the nearest pixels of destination row `j` (of `dh`) come from;
  /// it never goes down as `j` goes up.
  static int NearestRow(int j, int sh, int dh) { return std::min(sh - 1, static_cast<int>((j + 0.5) * sh / dh)); }
  /// The quick and rough Turn: each pixel the nearest source pixel, straight alpha in and out.
  static void TurnNearest(const uint32_t* src, int sw, int sh, double degrees, uint32_t* dst, int dw, int dh,
                          int pitch);
  /// TurnNearest for the pixels x0..x1 (not included) of rows y0..y1 only; the rest of `dst`
  /// is left as it is.
  static void TurnNearestPart(const uint32_t* src, int sw, int sh, double degrees, uint32_t* dst, int dw, int dh,
                              int pitch, int x0, int y0, int x1, int y1);
  /// TurnNearestPart for several parts in a row, the same pixels: quicker than one at a time,
  /// as each part's end asks for the memory the next one's start reads and writes.
  struct Part {
    int x0, y0, x1, y1;  // x1, y1 not included
  };
  static void TurnNearestParts(const uint32_t* src, int sw, int sh, double degrees, uint32_t* dst, int dw, int dh,
                               int pitch, const Part* parts, size_t count);
  /// TurnNearestParts with the `dw` x `dh` square's top left at `x`, `y` on the screen, each
  /// part blended straight over `under` (a layer's pixels) onto `screen` (both from their top
  /// left), as blit::BlendOver would blend the turned texture: the same pixels, a few rows at
  /// a time through `strip` (kept by the caller) instead of the whole texture written and read
  /// back. Every part must lie within the screen.
  static void TurnNearestPartsOver(const uint32_t* src, int sw, int sh, double degrees, int dw, int dh,
                                   const Part* parts, size_t count, blit::ConstPixels under, blit::Pixels screen, int x,
                                   int y, uint32_t mask, std::vector<uint32_t>& strip);
  /// Turns a premultiplied `sw` x `sh` picture (`sw` pixels per row) by `degrees` clockwise
  /// on screen about its centre, into the centre of `dw` x `dh` pixels of straight alpha;
  /// each pixel blends the nearest four, so the edges stay soft.
  static void Turn(const uint32_t* src, int sw, int sh, double degrees, uint32_t* dst, int dw, int dh, int pitch);
  /// The size of the box a `w` x `h` picture turned by `degrees` fits in, a pixel to spare on
  /// each side for its soft edge; `w` x `h` itself when unturned.
  static void TurnedSize(int w, int h, double degrees, int& tw, int& th);
  /// Whether no pixel of the `w` x `h` picture (`pitch` bytes per row) lets anything through.
  static bool Opaque(const uint32_t* pixels, int w, int h, int pitch);

 private:
  // For each destination pixel along one axis: the first source pixel, how many follow, and
  // their weights (summing to kOne).
  struct Taps {
    std::vector<int> first, count;
    std::vector<uint32_t> weights;  // `stride` per destination pixel
    int stride = 1;
  };
  static constexpr uint32_t kOneShift = 14, kOne = 1u << kOneShift;
  static void MakeTaps(int from, int to, Taps& t);
  bool FilterRow(RowSource& src, int y, uint32_t* out);

  Taps x_, y_;
  std::vector<uint32_t> row_;       // one source row as read
  std::vector<uint32_t> weighted_;  // that row as alpha-weighted channels, 4 per pixel
  std::vector<uint32_t> ring_;      // source rows already filtered across, 4 channels per destination pixel
  std::vector<int> ringRow_;        // which source row each ring slot holds
  int dw_ = 0;
};

}  // namespace eng
