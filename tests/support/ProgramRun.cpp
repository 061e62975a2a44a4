/*
 * Starts the samosa binary as a child process, gathers its output and exit code, and reads back
 * the JSON scene dump of a scripted play. Each play begins by emptying its labelled folder, so a
 * dump left by an earlier run cannot be mistaken for this one's. The lookup hands back a reference
 * into the caller's dump, which must therefore outlive it.
 */
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace program_run {

RunResult Samosa(const std::string& args) {
  RunResult r;
  const std::string cmd = std::string(SAMOSA_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

Json PlayScene(const std::string& scene, const std::string& label, const std::string& script, double seconds,
               std::string* out) {
  const fs::path dir = fs::temp_directory_path() / ("samosa-play-" + label);
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "in.txt") << script; }
  const RunResult r = Samosa("--headless --scene " + scene + " --seconds " + std::to_string(seconds) + " --input " +
                             (dir / "in.txt").string() + " --dump " + (dir / "dump.json").string() + " --prefs " +
                             (dir / "p.json").string());
  if (out) *out = r.out;
  EXPECT_EQ(r.status, 0) << r.out;
  std::ifstream in(dir / "dump.json");
  // The false turns parse exceptions off: a missing or broken dump comes back as a discarded
  // value, which becomes null below.
  Json dump = Json::parse(in, nullptr, false);
  EXPECT_FALSE(dump.is_discarded()) << r.out;
  return dump.is_discarded() ? Json() : dump;
}

const Json& DumpedObject(const Json& dump, const std::string& path) {
  // Static, so the reference returned for an absent path stays valid after the call.
  static const Json missing = Json::object();
  if (dump.is_object() && dump.contains("objects"))
    for (const Json& o : dump["objects"])
      if (o["path"] == path) return o;
  ADD_FAILURE() << "no object " << path << " in the dump";
  return missing;
}

}  // namespace program_run
