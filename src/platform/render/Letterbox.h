#pragma once
// The 1920x1080 design screen fitted into a window of any shape: scaled as large as it goes
// without cropping and centred, with bars on the two spare sides. Window pixels count from
// the top left (as the platform reports them); design pixels from the bottom left (as the
// engine's screen points do).
#include "platform/core/Math.h"

namespace eng {

class Letterbox {
 public:
  Letterbox() = default;
  /// Fits `designW` x `designH` design pixels into a `windowW` x `windowH` pixel window.
  Letterbox(int windowW, int windowH, int designW = 1920, int designH = 1080);

  /// Window pixels per design pixel.
  float Scale() const { return scale_; }
  /// The design screen's rectangle in the window, pixels from the top left.
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return designW_ * scale_; }
  float Height() const { return designH_ * scale_; }

  /// Design point (origin bottom left) of a window point (origin top left).
  Vec2 WindowToDesign(Vec2 window) const;
  /// Window point (origin top left) of a design point (origin bottom left).
  Vec2 DesignToWindow(Vec2 design) const;
  /// Whether a window point falls on the design screen rather than on a bar.
  bool Covers(Vec2 window) const;

  /// Whole window pixels, from the top left.
  struct Pixels {
    int x = 0, y = 0, w = 0, h = 0;
  };
  /// The window pixels the design screen covers: those whose centres fall inside it, as a
  /// GPU fills a picture drawn edge to edge, so that a clip to them shows no sliver of
  /// what lies under that picture (a fitted screen's edges rarely fall on whole pixels).
  Pixels CoveredPixels() const;

 private:
  int designW_ = 1920, designH_ = 1080;
  float scale_ = 1, left_ = 0, top_ = 0;
};

}  // namespace eng
