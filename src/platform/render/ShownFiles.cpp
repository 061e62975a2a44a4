/*
 * Keeps each picture as one file, a fixed header followed by its rows without gaps. Load works
 * entirely on the caller's thread, while both Store overloads end in a queue that one writer
 * thread empties in Run, passing each job to Write and then MakeRoom. The mutex guards the queue
 * and its busy and stop flags; the failure flag is atomic because both threads read it unlocked.
 * The scene total and the logged flag have no lock, so Store and StartScene belong on one thread.
 */
#include "platform/render/ShownFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/FileIo.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

namespace eng {

namespace {

// Written to disk byte for byte, so a change of layout needs a new version number, or old files
// could be misread.
struct Header {
  char magic[4] = {'S', 'K', 'S', 'T'};
  uint32_t version = 1;
  uint32_t width = 0, height = 0;
  uint64_t stamp = 0;
  uint32_t opaque = 0, spare = 0;
};

}  // namespace

ShownFiles::ShownFiles(std::string dir, size_t maxBytes) : dir_(std::move(dir)), maxBytes_(maxBytes) {}

bool ShownFiles::Load(const std::string& name, uint64_t stamp, int w, int h, void* pixels, int pitch, bool& opaque) {
  if (dir_.empty() || w <= 0 || h <= 0) return false;
  const std::string path = dir_ + "/" + name;
  const int fd = OpenForReading(path);
  if (fd < 0) return false;
  Header want, have;
  want.width = static_cast<uint32_t>(w), want.height = static_cast<uint32_t>(h), want.stamp = stamp;
  struct stat st {};
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  // The exact size check turns away cut-off files: 100 x 50 pixels need the header plus 400 * 50 =
  // 20000 bytes.
  bool ok = ReadAll(fd, &have, sizeof have) && std::memcmp(have.magic, want.magic, 4) == 0 &&
            have.version == want.version && have.width == want.width && have.height == want.height &&
            have.stamp == stamp && fstat(fd, &st) == 0 &&
            static_cast<uint64_t>(st.st_size) == sizeof have + uint64_t{rowBytes} * h;
  // Rows without padding come in one read; otherwise each row is placed by pitch and the padding
  // stays untouched.
  if (ok && static_cast<size_t>(pitch) == rowBytes) {
    ok = ReadAll(fd, pixels, rowBytes * h);
  } else {
    for (int y = 0; ok && y < h; ++y)
      ok = ReadAll(fd, static_cast<char*>(pixels) + static_cast<size_t>(y) * pitch, rowBytes);
  }
  if (ok) futimens(fd, nullptr);  // used now: the last to go when room is made
  close(fd);
  opaque = have.opaque != 0;
  return ok;
}

ShownFiles::~ShownFiles() {
  {
    // Set under the lock, so the writer cannot miss the wake-up between testing its condition and
    // falling asleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void ShownFiles::Store(const std::string& name, uint64_t stamp, int w, int h, const void* pixels, int pitch,
                       bool opaque) {
  // The writer only raises the failure flag; the message waits for the next Store, on the caller's
  // thread.
  if (failed_ && !logged_) {
    logged_ = true;
    Log::Write("Shown textures cannot be kept in " + dir_ + "; making them afresh in every run");
  }
  if (dir_.empty() || failed_ || w <= 0 || h <= 0) return;
  // The writer runs later, so it needs its own copy of the pixels.
  std::vector<uint32_t> packed(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    std::memcpy(&packed[static_cast<size_t>(y) * w], static_cast<const char*>(pixels) + static_cast<size_t>(y) * pitch,
                static_cast<size_t>(w) * 4);
  Store(name, stamp, w, h, std::move(packed), opaque);
}

void ShownFiles::Store(const std::string& name, uint64_t stamp, int w, int h, std::vector<uint32_t>&& packed,
                       bool opaque) {
  if (failed_ && !logged_) {
    logged_ = true;
    Log::Write("Shown textures cannot be kept in " + dir_ + "; making them afresh in every run");
  }
  if (dir_.empty() || failed_ || w <= 0 || h <= 0 || packed.size() != static_cast<size_t>(w) * h) return;
  const size_t bytes = packed.size() * 4;
  // With 128 MiB allowed, a scene gets 32 MiB: eight 4 MiB textures fit, a ninth is dropped.
  // Dropped ones are not counted, so a smaller one may still fit.
  if (scenes_ && sceneBytes_ + bytes > maxBytes_ / 4) return;
  sceneBytes_ += bytes;
  Job job{name, stamp, w, h, opaque, std::move(packed)};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!writer_.joinable()) writer_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void ShownFiles::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough: the last job leaves it before its file is written, which the
  // busy flag covers.
  done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void ShownFiles::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to write
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    // Runs unlocked so that Store need not wait for the disk. After a failure the remaining jobs
    // are still taken off, unwritten, so Flush and the destructor can finish.
    if (!failed_ && !Write(job)) failed_ = true;
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) done_.notify_all();
  }
}

bool ShownFiles::Write(const Job& job) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  Header head;
  head.width = static_cast<uint32_t>(job.w), head.height = static_cast<uint32_t>(job.h), head.stamp = job.stamp;
  head.opaque = job.opaque ? 1 : 0;
  const std::string path = dir_ + "/" + job.name;
  std::string tmp;
  const int fd = CreateTemporary(path, tmp);
  const size_t bytes = job.pixels.size() * 4;
  bool ok = fd >= 0 && WriteAll(fd, &head, sizeof head) && WriteAll(fd, job.pixels.data(), bytes);
  // Close comes first in the expression so that it also happens after a failed write.
  if (fd >= 0) ok = close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    if (fd >= 0) std::remove(tmp.c_str());
    return false;
  }
  // A replaced file's old size is not taken off, so this sum can run high; MakeRoom recounts the
  // folder before deleting.
  if (bytes_ >= 0) bytes_ += static_cast<long long>(sizeof head + bytes);
  MakeRoom();
  return true;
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
  // Load renews the time of each file it uses, so this order is by last use, not by first writing.
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.time < b.time; });
  for (const File& f : files) {
    // Stopping at three quarters (96 of 128 MiB) leaves room for many writes before the folder
    // must be scanned again.
    if (bytes_ <= static_cast<long long>(maxBytes_ / 4 * 3)) break;
    if (fs::remove(f.path, ec)) bytes_ -= static_cast<long long>(f.size);
  }
}

}  // namespace eng
