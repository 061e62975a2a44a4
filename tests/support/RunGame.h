#pragma once
// Runs the samosa program as a child process: its exit status and everything it printed,
// and, for a scripted headless play of one scene, the final scene dump.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_world {

struct RunResult {
  int status = -1;  // exit code; -1 when it did not exit normally
  std::string out;  // standard output and error
};

/// Runs `samosa ARGS` and waits for it.
inline RunResult RunSamosa(const std::string& args) {
  RunResult r;
  const std::string cmd = std::string(SAMOSA_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

struct ScenePlay {
  RunResult run;
  nlohmann::json dump;  // discarded when no dump was written
  /// The dumped object at `path`, or null.
  const nlohmann::json& Object(const std::string& path) const {
    static const nlohmann::json missing;
    for (const nlohmann::json& o : dump["objects"])
      if (o["path"] == path) return o;
    return missing;
  }
};

/// Plays `scene` headless for `seconds` with the input `script`, in a scratch folder of its
/// own named after `label`, with fresh preferences.
inline ScenePlay PlayScene(const std::string& label, const std::string& scene, double seconds, const std::string& script) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("samosa-play-" + label);
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "in.txt") << script; }
  ScenePlay play;
  play.run = RunSamosa("--headless --scene " + scene + " --seconds " + std::to_string(seconds) + " --input " +
                       (dir / "in.txt").string() + " --dump " + (dir / "dump.json").string() + " --prefs " +
                       (dir / "p.json").string());
  std::ifstream in(dir / "dump.json");
  play.dump = nlohmann::json::parse(in, nullptr, false);
  return play;
}

}  // namespace testing_world
