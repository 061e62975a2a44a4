#pragma once
// Runs the samosa program as a player or a tool would, and gives each test a scratch folder.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_program {

struct RunResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;  // standard output and error, interleaved
};

/// Runs the built program with `args` (a shell command line fragment).
RunResult Samosa(const std::string& args);

/// An empty folder of its own under the system's temporary folder.
std::filesystem::path Scratch(const std::string& name);

/// Plays `scene` headless for `seconds` with the input `script` (text) in a scratch folder
/// of its own named after `label`; returns the final scene dump (null on failure, with a
/// test failure naming the program's output). `out`, when given, gets what it printed.
nlohmann::json PlayScene(const std::string& scene, const std::string& label, const std::string& script, double seconds,
                         std::string* out = nullptr);

/// The dumped object at hierarchy `path` (a test failure and an empty object if absent).
const nlohmann::json& DumpedObject(const nlohmann::json& dump, const std::string& path);

}  // namespace testing_program
