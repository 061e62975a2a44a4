#pragma once
// Reading the small text files the game is given (scenes, the scene index, input scripts):
// only regular files, and only up to a size limit, so that a named pipe, a device or a
// runaway file is an error instead of a hang or an endless read.
#include <cstddef>
#include <string>

namespace eng {

/// Scene files, the scene index and input scripts are at most this many bytes (4 MiB).
constexpr size_t kMaxTextFileBytes = 4u << 20;

/// Reads the whole of `path` into `out` when it is a regular file of at most `maxBytes`
/// bytes; otherwise false with `error` naming the file and what is wrong with it.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes = kMaxTextFileBytes);

}  // namespace eng
