#pragma once
// Reading the files the game is given (scenes, prefabs, the scene index, settings,
// preferences, input scripts), every one the same way:
// - only a regular file: a named pipe, a device or a folder is an error, never a hang;
// - the file itself, inside its folder: a link at the file's own name is not followed, so a
//   link planted in the scene folder cannot lead the game to a file elsewhere;
// - at most a size limit, checked while reading too, so that a runaway file is an error
//   naming the file instead of an endless read.
#include <cstddef>
#include <string>

namespace eng {

/// Scene files, prefabs, the scene index and input scripts are at most this many bytes (4 MiB).
constexpr size_t kMaxTextFileBytes = 4u << 20;

/// Opens `path` for reading as above, without blocking; -1 with errno set when it cannot be
/// (ELOOP for a link at the name, EINVAL for something that is not a regular file).
int OpenForReading(const std::string& path);

/// Reads the whole of the open regular file `fd` (named `path` in messages) into `out`, up to
/// `maxBytes`; false with `error` ("PATH: larger than 4 MiB", "PATH: cannot be read (...)").
bool ReadOpenFile(int fd, const std::string& path, std::string& out, std::string& error, size_t maxBytes);

/// Reads the whole of `path` into `out` when it is a regular file of at most `maxBytes`
/// bytes; otherwise false with `error` naming the file and what is wrong with it.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes = kMaxTextFileBytes);

}  // namespace eng
