#pragma once
// How much of the screen answers a tap: the screen is sampled on a grid, and a point answers
// when the topmost thing under it that takes the pointer (or an ancestor) handles a tap or
// a drag, or when it lies on an item whose turn has not come and a "not yet" answers it.
// For the benchmark and the tests that keep "every touch answers" honest.
namespace eng {
class Engine;
}

namespace app {

class TouchMap {
 public:
  /// Share of the design screen, 0 to 1, that answers a tap now, on a `columns` x `rows` grid.
  static float Share(eng::Engine& engine, int columns = 192, int rows = 108);
};

}  // namespace app
