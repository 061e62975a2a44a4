#pragma once
// Runs the samosa program as a player or a tool would, and gives each test a scratch folder.
#include <filesystem>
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

}  // namespace testing_program
