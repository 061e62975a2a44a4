/*
 * Wraps read, write and pread in one retry loop, and manages temporary files whose names carry the
 * process id of their maker. CreateTemporary writes that id into the name; RemoveStaleTemporaries
 * parses it back out through TemporaryOwner to ask whether the process still exists. The name
 * format is shared by both, so it has to change in both places together.
 */
#include "platform/core/FileIo.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace eng {

namespace {

// `step` moves up to n bytes from p at offset `at` and returns how many (or -1).
template <class Byte, class Step>
bool Whole(Byte* p, size_t n, off_t at, Step step) {
  while (n > 0) {
    const ssize_t k = step(p, n, at);
    if (k < 0 && errno == EINTR) continue;
    // A zero from read means the file ended early, which counts as failure; bytes moved before
    // that stay moved.
    if (k <= 0) return false;
    p += k, n -= static_cast<size_t>(k), at += k;
  }
  return true;
}

}  // namespace

bool WriteAll(int fd, const void* data, size_t n) {
  return Whole(static_cast<const char*>(data), n, 0,
               [fd](const char* p, size_t k, off_t) { return ::write(fd, p, k); });
}

bool ReadAll(int fd, void* data, size_t n) {
  return Whole(static_cast<char*>(data), n, 0, [fd](char* p, size_t k, off_t) { return ::read(fd, p, k); });
}

bool ReadAllAt(int fd, void* data, size_t n, off_t at) {
  return Whole(static_cast<char*>(data), n, at, [fd](char* p, size_t k, off_t o) { return ::pread(fd, p, k, o); });
}

int CreateTemporary(const std::string& target, std::string& tmp, unsigned mode) {
  const std::string stem = target + "." + std::to_string(::getpid());
  for (int n = 0; n < 100; ++n) {
    tmp = stem + (n ? "-" + std::to_string(n) : "") + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Only a taken name is worth another try; other errors, such as a missing directory, go back
    // at once with errno intact.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return errno = EEXIST, -1;
}

namespace {

// The process id in a temporary's name "....PID.tmp" / "....PID-N.tmp", or 0.
long TemporaryOwner(const std::string& name) {
  const std::string suffix = ".tmp";
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
  size_t end = name.size() - suffix.size();
  size_t i = end;
  auto digitsBefore = [&](size_t& at) {
    const size_t stop = at;
    while (at > 0 && std::isdigit(static_cast<unsigned char>(name[at - 1]))) --at;
    return at < stop;
  };
  // For "save.123-2.tmp" this first scan finds the 2; the dash then moves the end back and the
  // second scan finds 123.
  if (!digitsBefore(i)) return 0;
  if (i > 0 && name[i - 1] == '-') {  // the "-N" of a second try
    end = --i;
    if (!digitsBefore(i)) return 0;
  }
  // At most nine digits, so the number fits a 32-bit pid.
  if (i == 0 || name[i - 1] != '.' || end - i > 9) return 0;
  return std::strtol(name.substr(i, end - i).c_str(), nullptr, 10);
}

}  // namespace

int RemoveStaleTemporaries(const std::string& dir, const std::string& namePrefix) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.compare(0, namePrefix.size(), namePrefix) != 0) continue;
    // A 0 must not reach kill, where it means the caller's whole process group. Signal 0 sends
    // nothing and only tests for existence; EPERM means the process is there but belongs to
    // another user, so its file stays.
    const long pid = TemporaryOwner(name);
    // Our own are never stale; a process that is gone (ESRCH) left its file behind.
    if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    const std::string path = (dir.empty() ? "" : dir + "/") + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

}  // namespace eng
