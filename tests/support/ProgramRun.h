#pragma once
// The samosa program run as a player or a tool runs it, for tests that look at what it
// prints and the scene it leaves behind.
#include <nlohmann/json.hpp>
#include <string>

namespace program_run {

struct RunResult {
  int status = -1;  // exit code, -1 when it did not exit normally
  std::string out;  // stdout and stderr together
};

/// Runs `samosa ARGS` and waits for it.
RunResult Samosa(const std::string& args);

/// Plays `scene` headless for `seconds` with the input `script` (text) in a scratch folder
/// of its own named after `label`; returns the final scene dump (null on failure, with a
/// test failure naming the program's output). `out`, when given, gets what it printed.
nlohmann::json PlayScene(const std::string& scene, const std::string& label, const std::string& script,
                         double seconds, std::string* out = nullptr);

/// The dumped object at hierarchy `path` (a test failure and an empty object if absent).
const nlohmann::json& DumpedObject(const nlohmann::json& dump, const std::string& path);

}  // namespace program_run
