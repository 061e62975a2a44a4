#pragma once
// Validates every scene of the index, the catalogues and the settings file; prints each
// authoring error with its file, object path and field (or settings key).
#include <string>
#include <vector>

namespace eng {
class Engine;
class SceneManager;
}  // namespace eng

namespace app {

/// Returns the errors found (empty: all good); `settingsFile` "" skips the settings. What is
/// worth a look but plays the same (long float artefacts) goes to `warnings` when given.
std::vector<std::string> CheckAll(eng::Engine& engine, const std::string& settingsFile = "",
                                  std::vector<std::string>* warnings = nullptr);

/// Rewrites each file's long float artefacts in their shortest form (JsonScan), leaving the
/// rest of the text as it is, and says what it changed; false when a file cannot be
/// read or written.
bool WriteFloatsShort(const std::vector<std::string>& files);

/// The scene and prefab files of the opened index, in name order.
std::vector<std::string> SceneDataFiles(const eng::SceneManager& scenes);

}  // namespace app
