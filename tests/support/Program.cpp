/*
 * Runs the built samosa binary through the shell and turns what it leaves behind into values a
 * test can check. PlayScene empties a scratch folder, writes the input script there, runs the
 * binary and parses the scene dump it asked for; DumpedObject then looks up one object in that
 * dump. Both report trouble as non-fatal test failures, so the calling test carries on with a null
 * or empty value.
 */
#include "support/Program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "samosa_paths.h"

namespace testing_program {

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

std::filesystem::path Scratch(const std::string& name) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("samosa-program-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

nlohmann::json PlayScene(const std::string& scene, const std::string& label, const std::string& script, double seconds,
                         std::string* out) {
  const std::filesystem::path dir = Scratch("play-" + label);
  { std::ofstream(dir / "in.txt") << script; }
  // The block around the stream has closed and flushed the script by now, so the child can read
  // all of it. std::to_string writes 1.5 seconds as 1.500000.
  const RunResult r = Samosa("--headless --scene " + scene + " --seconds " + std::to_string(seconds) + " --input " +
                             (dir / "in.txt").string() + " --dump " + (dir / "dump.json").string() + " --prefs " +
                             (dir / "p.json").string());
  if (out) *out = r.out;
  EXPECT_EQ(r.status, 0) << r.out;
  std::ifstream in(dir / "dump.json");
  nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
  EXPECT_FALSE(dump.is_discarded()) << r.out;
  return dump.is_discarded() ? nlohmann::json() : dump;
}

const nlohmann::json& DumpedObject(const nlohmann::json& dump, const std::string& path) {
  static const nlohmann::json missing = nlohmann::json::object();
  if (dump.is_object() && dump.contains("objects"))
    for (const nlohmann::json& o : dump["objects"])
      if (o["path"] == path) return o;
  ADD_FAILURE() << "no object " << path << " in the dump";
  return missing;
}

}  // namespace testing_program
