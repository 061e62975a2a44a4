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
  if (bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}
}  // namespace

int OpenForReading(const std::string& path) {
  // The kind is checked before opening, without following a link: opening a named pipe would
  // wait for a writer, and opening a device may do something.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return -1;
  if (S_ISLNK(st.st_mode)) return errno = ELOOP, -1;
  if (!S_ISREG(st.st_mode)) return errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL, -1;
  // Non-blocking and no link, and checked again on the open file, in case the name was
  // swapped meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return errno = EINVAL, -1;
  }
  return fd;
}

bool ReadOpenFile(int fd, const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
  const std::string tooLarge = path + ": larger than " + SizeText(maxBytes);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) return error = tooLarge, false;
  std::string text;
  // The limit holds while reading too: a file that grows meanwhile is refused past it.
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return error = path + ": cannot be read (" + std::strerror(errno) + ")", false;
    if (n == 0) break;
    if (text.size() + static_cast<size_t>(n) > maxBytes) return error = tooLarge, false;
    text.append(buf, static_cast<size_t>(n));
  }
  out = std::move(text);
  return true;
}

bool ReadTextFile(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
  const int fd = OpenForReading(path);
  if (fd < 0) {
    const int err = errno;
    if (err == ELOOP || err == EINVAL || err == EISDIR)
      error = path + ": not a regular file";
    else
      error = path + ": cannot be opened (" + std::strerror(err) + ")";
    return false;
  }
  const bool ok = ReadOpenFile(fd, path, out, error, maxBytes);
  ::close(fd);
  return ok;
}

}  // namespace eng
