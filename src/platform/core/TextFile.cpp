#include "platform/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {
std::string SizeText(size_t bytes) {
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}
}  // namespace

bool ReadTextFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
  const std::string tooLarge = path + ": larger than " + SizeText(maxBytes);
  // The kind and size are checked before opening: opening a named pipe would wait for a writer.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return error = path + ": cannot be opened (" + std::strerror(errno) + ")", false;
  if (!S_ISREG(st.st_mode)) return error = path + ": not a regular file", false;
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return error = tooLarge, false;
  // Non-blocking, and checked again on the open file, in case the path was swapped meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return error = path + ": cannot be opened (" + std::strerror(errno) + ")", false;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) error = path + ": not a regular file";
  std::string text;
  // The limit holds while reading too: a file that grows meanwhile is refused past it.
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + ": cannot be read (" + std::strerror(errno) + ")";
      ok = false;
    } else if (n == 0) {
      break;
    } else if (text.size() + static_cast<size_t>(n) > maxBytes) {
      error = tooLarge;
      ok = false;
    } else {
      text.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (ok) out = std::move(text);
  return ok;
}

}  // namespace eng
