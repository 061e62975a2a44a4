#pragma once
// Validates every scene of the index, the catalogues and the settings file; prints each
// authoring error with its file, object path and field (or settings key).
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

/// Returns the errors found (empty: all good); `settingsFile` "" skips the settings.
std::vector<std::string> CheckAll(eng::Engine& engine, const std::string& settingsFile = "");

}  // namespace app
