#include "platform/host/FramePacer.h"

namespace eng {

FramePacer::FramePacer(double fps) : interval_(fps > 0 ? 1.0 / fps : 1.0 / 60) {}

double FramePacer::NextFrameAt(double now) {
  if (next_ < 0) next_ = now;  // the first frame starts the grid
  next_ += interval_;
  if (next_ < now) next_ = now;  // late: start at once, and the grid from here
  return next_;
}

bool FramePacer::Due(double now) {
  if (next_ < 0) {
    next_ = now + interval_;
    return true;
  }
  if (now < next_ - interval_ * 0.25) return false;
  next_ += interval_;
  if (next_ < now) next_ = now + interval_;  // far behind: the grid starts again from now
  return true;
}

}  // namespace eng
