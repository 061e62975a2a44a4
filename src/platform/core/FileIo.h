#pragma once
// Whole reads and writes on a file descriptor: the kernel may move fewer bytes than asked,
// or be interrupted by a signal; these go on until all of it is done or a real error stops
// them.
#include <sys/types.h>

#include <cstddef>

namespace eng {

bool WriteAll(int fd, const void* data, size_t n);
bool ReadAll(int fd, void* data, size_t n);
/// From offset `at`, leaving the file position alone.
bool ReadAllAt(int fd, void* data, size_t n, off_t at);

}  // namespace eng
