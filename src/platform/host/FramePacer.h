#pragma once
// Keeps a windowed game to its frame rate by the clock, whatever the driver says about
// vertical sync: SDL's software renderer claims vsync and presents at once, and a phone's
// compositor may run faster than the game needs. Frames are scheduled on a fixed grid
// (the first frame's time plus whole intervals), so the average rate is exact; a frame that
// runs late starts the grid again from the present moment rather than rushing to catch up.
//
// Two ways to use it:
//  - a loop that may sleep: after each frame, sleep until NextFrameAt(now);
//  - a caller that calls back at its own rate (a browser's animation callback): run a frame
//    only when Due(now) says so.
// Times are seconds on any steady clock.
namespace eng {

class FramePacer {
 public:
  /// `fps`: the target rate, frames a second (> 0).
  explicit FramePacer(double fps = 60);
  double Interval() const { return interval_; }

  /// At the end of a frame: when the next one should start (`now` or later).
  double NextFrameAt(double now);
  /// Called back at `now`: whether a frame is due. A callback a little early (within a
  /// quarter of an interval) counts as on time, so that a 60 Hz callback drives 60 fps and
  /// a 144 Hz one drives 60 fps on average rather than 48.
  bool Due(double now);
  /// Forgets the grid (after the window was hidden, say): the next frame starts it again.
  void Restart() { next_ = -1; }

 private:
  double interval_;
  double next_ = -1;  // when the next frame is due; < 0: not started
};

}  // namespace eng
