#include "platform/core/FileIo.h"

#include <unistd.h>

#include <cerrno>

namespace eng {

namespace {

// `step` moves up to n bytes from p at offset `at` and returns how many (or -1).
template <class Byte, class Step>
bool Whole(Byte* p, size_t n, off_t at, Step step) {
  while (n > 0) {
    const ssize_t k = step(p, n, at);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k, n -= static_cast<size_t>(k), at += k;
  }
  return true;
}

}  // namespace

bool WriteAll(int fd, const void* data, size_t n) {
  return Whole(static_cast<const char*>(data), n, 0, [fd](const char* p, size_t k, off_t) { return ::write(fd, p, k); });
}

bool ReadAll(int fd, void* data, size_t n) {
  return Whole(static_cast<char*>(data), n, 0, [fd](char* p, size_t k, off_t) { return ::read(fd, p, k); });
}

bool ReadAllAt(int fd, void* data, size_t n, off_t at) {
  return Whole(static_cast<char*>(data), n, at, [fd](char* p, size_t k, off_t o) { return ::pread(fd, p, k, o); });
}

}  // namespace eng
