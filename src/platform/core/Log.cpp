/*
 * Sends each log line, shortened first, to one replaceable function, or to standard output with a
 * flush per line while none is set.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace eng {

namespace {
// A function-local static is built on first use, so a line written during another file's static
// initialisation still finds it.
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

std::string Log::Short(const std::string& line) {
  if (line.size() <= kMaxLineChars) return line;
  // Cut between characters, never inside one written in several UTF-8 bytes.
  auto continuation = [&](size_t i) { return i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80; };
  // With the limit of 1000, a line of 5000 bytes keeps its first 750 and last 200 and reports 4050
  // left out.
  size_t head = kMaxLineChars * 3 / 4, tail = line.size() - kMaxLineChars / 5;
  while (head > 0 && continuation(head)) --head;
  while (continuation(tail)) ++tail;
  return line.substr(0, head) + " ... (" + std::to_string(tail - head) + " characters left out) ... " +
         line.substr(tail);
}

void Log::Write(const std::string& text) {
  const std::string line = Short(text);
  if (Sink()) return Sink()(line);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void Log::SetSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }
void Log::ResetSink() { Sink() = nullptr; }

}  // namespace eng
