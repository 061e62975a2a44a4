#pragma once
// Replays a small script of timed pointer and key actions, one per line:
//   at 1.5 drag Table/2 to Bowl      press on an object, drag onto another object, release
//   at 2 drag Table/3 to 0.5,-1.2    ... or onto a world point x,y
//   at 3 tap NextBtn                 press and release on an object
//   at 3 rub Pin on Sheet for 4      press on an object, drag it onto another (or onto x,y),
//                                    sweep it back and forth over it N times, release
//   at 4 key 27                      a key goes down (27: Escape, the back key)
//   at 4 hold BackBtn for 1.2        press on an object (or x,y), keep still 1.2 s, release
//   at 5 tap -3.5,2                  press and release at a world point x,y
//   at 6 drag -3.5,2 to 4,-1         press at a world point, drag to another, release
// Objects are named by hierarchy path or by name. Times are game seconds, written as plain
// decimals from 0 to 86400 (24 h); an action starts at its time or when the one before it
// has finished, whichever is later. '#' starts a comment.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {
class Engine;
}

namespace app {

struct ScriptAction {
  enum Kind { Tap, Drag, Rub, Key, Hold } kind = Tap;
  double at = 0;
  std::string object, target;  // object empty: press at `atPoint`; target empty: drag (or rub) to `point`
  eng::Vec2 point{};
  eng::Vec2 atPoint{};
  int key = 0;
  int strokes = 0;     // Rub: back-and-forth sweeps
  double seconds = 0;  // Hold: how long the pointer stays down
  int line = 0;
};

class InputScript {
 public:
  static constexpr double kMaxTime = 24 * 60 * 60;  // seconds
  static constexpr int kMaxStrokes = 1000;
  /// A rub's sweep: this far either side of the target's centre (world units, along x), in
  /// this many frames per back-and-forth stroke.
  static constexpr float kRubReach = 0.8f;
  static constexpr int kStrokeFrames = 12;

  /// Reads the script file (a regular file of at most 4 MiB); false with a one-line `error`
  /// naming the file, and the line on a syntax error.
  bool Load(const std::string& path, std::string& error);
  /// Reads the script; false with `error` naming the line on a syntax error.
  bool Parse(const std::string& text, std::string& error);
  /// Feeds this frame's input (before the frame runs).
  void BeforeFrame(eng::Engine& engine);
  bool Finished() const { return next_ >= actions_.size() && step_ < 0; }
  const std::vector<ScriptAction>& Actions() const { return actions_; }

 private:
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  int step_ = -1;  // frame within the running action, -1: none
  eng::Vec2 from_{}, to_{};
  eng::Vec3 toWorld_{};   // where a rub sweeps
  double holdUntil_ = 0;  // game time a hold lets go
};

}  // namespace app
