#pragma once
// The engine log: one plain line per call, no levels or time stamps.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Log {
 public:
  /// Writes one line to every sink (standard output by default).
  static void Write(const std::string& line);
  /// Replaces the sinks: tests capture lines, the headless program prints them.
  static void SetSink(std::function<void(const std::string&)> sink);
  static void ResetSink();
};

}  // namespace eng
