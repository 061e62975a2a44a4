#pragma once
// The engine log: one plain line per call, no levels or time stamps.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Log {
 public:
  /// Writes one line to every sink (standard output by default), cut with Short.
  static void Write(const std::string& line);
  /// `line` as it may be shown: a line longer than kMaxLineChars keeps its start (the file
  /// and the object path) and its end (what is wrong), and says how much is left out between,
  /// so that a 100,000-character value in a file cannot flood the log.
  static std::string Short(const std::string& line);
  static constexpr size_t kMaxLineChars = 1000;
  /// Replaces the sinks: tests capture lines, the headless program prints them.
  static void SetSink(std::function<void(const std::string&)> sink);
  static void ResetSink();
};

}  // namespace eng
