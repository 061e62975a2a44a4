#include "platform/render/ShownFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Log.h"

namespace eng {

namespace {

struct Header {
  char magic[4] = {'S', 'K', 'S', 'T'};
  uint32_t version = 1;
  uint32_t width = 0, height = 0;
  uint64_t stamp = 0;
  uint32_t opaque = 0, spare = 0;
};

bool WriteAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t k = write(fd, p, n);
    if (k <= 0) return false;
    p += k, n -= static_cast<size_t>(k);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t k = read(fd, p, n);
    if (k <= 0) return false;
    p += k, n -= static_cast<size_t>(k);
  }
  return true;
}

}  // namespace

ShownFiles::ShownFiles(std::string dir, size_t maxBytes) : dir_(std::move(dir)), maxBytes_(maxBytes) {}

bool ShownFiles::Load(const std::string& name, uint64_t stamp, int w, int h, void* pixels, int pitch, bool& opaque) {
  if (dir_.empty() || w <= 0 || h <= 0) return false;
  const std::string path = dir_ + "/" + name;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  Header want, have;
  want.width = static_cast<uint32_t>(w), want.height = static_cast<uint32_t>(h), want.stamp = stamp;
  struct stat st {};
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  bool ok = ReadAll(fd, &have, sizeof have) && std::memcmp(have.magic, want.magic, 4) == 0 &&
            have.version == want.version && have.width == want.width && have.height == want.height &&
            have.stamp == stamp && fstat(fd, &st) == 0 &&
            static_cast<uint64_t>(st.st_size) == sizeof have + uint64_t{rowBytes} * h;
  if (ok && static_cast<size_t>(pitch) == rowBytes) {
    ok = ReadAll(fd, pixels, rowBytes * h);
  } else {
    for (int y = 0; ok && y < h; ++y) ok = ReadAll(fd, static_cast<char*>(pixels) + static_cast<size_t>(y) * pitch, rowBytes);
  }
  if (ok) futimens(fd, nullptr);  // used now: the last to go when room is made
  close(fd);
  opaque = have.opaque != 0;
  return ok;
}

void ShownFiles::Store(const std::string& name, uint64_t stamp, int w, int h, const void* pixels, int pitch,
                       bool opaque) {
  if (dir_.empty() || failed_ || w <= 0 || h <= 0) return;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  Header head;
  head.width = static_cast<uint32_t>(w), head.height = static_cast<uint32_t>(h), head.stamp = stamp;
  head.opaque = opaque ? 1 : 0;
  const std::string path = dir_ + "/" + name, tmp = path + ".tmp" + std::to_string(getpid());
  const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  bool ok = fd >= 0 && WriteAll(fd, &head, sizeof head);
  if (ok && static_cast<size_t>(pitch) == rowBytes) {
    ok = WriteAll(fd, pixels, rowBytes * h);
  } else {
    for (int y = 0; ok && y < h; ++y)
      ok = WriteAll(fd, static_cast<const char*>(pixels) + static_cast<size_t>(y) * pitch, rowBytes);
  }
  if (fd >= 0) ok = close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    failed_ = true;
    Log::Write("Shown textures cannot be kept in " + dir_ + "; making them afresh in every run");
    return;
  }
  if (bytes_ >= 0) bytes_ += static_cast<long long>(sizeof head + rowBytes * h);
  MakeRoom();
}

void ShownFiles::MakeRoom() {
  namespace fs = std::filesystem;
  std::error_code ec;
  struct File {
    fs::path path;
    fs::file_time_type time;
    uintmax_t size;
  };
  if (bytes_ >= 0 && bytes_ <= static_cast<long long>(maxBytes_)) return;
  std::vector<File> files;
  long long total = 0;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    File f{it->path(), it->last_write_time(ec), it->file_size(ec)};
    if (ec) continue;
    total += static_cast<long long>(f.size);
    files.push_back(std::move(f));
  }
  bytes_ = total;
  if (bytes_ <= static_cast<long long>(maxBytes_)) return;
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.time < b.time; });
  for (const File& f : files) {
    if (bytes_ <= static_cast<long long>(maxBytes_ / 4 * 3)) break;
    if (fs::remove(f.path, ec)) bytes_ -= static_cast<long long>(f.size);
  }
}

}  // namespace eng
