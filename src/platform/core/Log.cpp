#include "platform/core/Log.h"

#include <cstdio>

namespace eng {

namespace {
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

void Log::Write(const std::string& line) {
  if (Sink()) return Sink()(line);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void Log::SetSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }
void Log::ResetSink() { Sink() = nullptr; }

}  // namespace eng
