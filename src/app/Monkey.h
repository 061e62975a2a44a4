#pragma once
// The child simulator: random taps and drags anywhere on the screen, the way a small child
// pokes at a phone, at an average rate per second. Its places and pauses come from the
// random generator's own stream for it (platform/core/Random.h), so one seed gives one child.
//
// Alone it is a random child; beside the autoplay it is noise on top of a child who follows
// the hints: it only starts a gesture while the pointer is free, and while it is busy the
// other player waits.
#include "platform/core/Math.h"

namespace eng {
class Engine;
}

namespace app {

class Monkey {
 public:
  static constexpr double kMaxRate = 30;  // gestures per second
  /// A gesture is a drag with this chance, else a tap.
  static constexpr float kDragShare = 0.3f;
  /// A drag goes from its press to its release in this many frames.
  static constexpr int kDragFrames = 8;

  /// `rate`: gestures per second on average, above 0 and at most kMaxRate.
  explicit Monkey(double rate) : rate_(rate) {}
  /// Feeds this frame's input (before the frame runs). `pointerFree`: nobody else holds the
  /// pointer, so a new gesture may start.
  void BeforeFrame(eng::Engine& engine, bool pointerFree);
  /// A gesture is under way (the pointer is the simulator's until it ends).
  bool Busy() const { return step_ >= 0; }
  int Taps() const { return taps_; }
  int Drags() const { return drags_; }

 private:
  double NextPause() const;
  eng::Vec2 RandomPoint(const eng::Engine& engine) const;

  double rate_;
  double due_ = -1;  // game time of the next gesture; < 0: not drawn yet
  int step_ = -1;    // frame within the gesture, -1: none
  bool drag_ = false;
  eng::Vec2 from_{}, to_{};
  int taps_ = 0, drags_ = 0;
};

}  // namespace app
