#pragma once
// What the whole-program benchmarks share: running the samosa program with arguments and
// reading what it printed.
#include <cstdio>
#include <string>

#include "samosa_paths.h"

/// Runs the samosa program with `args` and returns its standard output and error.
inline std::string RunProgram(const std::string& args) {
  std::string out;
  if (FILE* p = popen((std::string(SAMOSA_BINARY) + " " + args + " 2>&1").c_str(), "r")) {
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}
