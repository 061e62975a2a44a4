#pragma once
// Validates every scene of the index and the catalogues; prints each authoring error with
// its file, object path and field.
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

/// Returns the errors found (empty: all good).
std::vector<std::string> CheckAll(eng::Engine& engine);

}  // namespace app
