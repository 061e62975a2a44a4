#include "support/Program.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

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

}  // namespace testing_program
