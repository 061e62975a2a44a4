#include "platform/services/Prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/FileIo.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "platform/services/PrefsEntries.h"

#ifdef __EMSCRIPTEN__
// The browser's file system has no no-replace rename: MoveAside takes its hard-link way.
#define RENAME_NOREPLACE 1
static int renameat2(int, const char*, int, const char*, unsigned) {
  errno = ENOSYS;
  return -1;
}
#endif

namespace eng {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr double kFirstRetrySeconds = 0.5;
constexpr double kMaxRetrySeconds = 4.0;
constexpr size_t kMaxNamedKeys = 5;  // damaged keys named in the log line
// A handful of keys (a few hundred with every reward unlocked): far below this.
constexpr size_t kMaxPrefsBytes = 1u << 20;

std::map<std::string, std::pair<float, float>>& Ranges() {
  static std::map<std::string, std::pair<float, float>> ranges;
  return ranges;
}

float Clamped(const std::string& key, float v) {
  auto it = Ranges().find(key);
  return it == Ranges().end() ? v : std::clamp(v, it->second.first, it->second.second);
}

std::string Reason(int err) { return std::strerror(err); }

// A key from the file, quoted and escaped, so that a damaged name cannot break the log line.
std::string Quoted(const std::string& key) { return Json(key).dump(-1, ' ', false, Json::error_handler_t::replace); }

// Each entry is {"int": 1} / {"float": 0.5} / {"text": "..."}: the type survives the trip.
// A float that is not finite (written as null by older builds) or does not fit a float is
// damage, as is an int that does not fit an int.
template <class Value>
bool ReadEntry(const Json& entry, Value& out) {
  if (!entry.is_object() || entry.size() != 1) return false;
  auto it = entry.begin();
  if (it.key() == "int" && it->is_number_unsigned()) {
    const auto v = it->template get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (it.key() == "int" && it->is_number_integer()) {
    const auto v = it->template get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (it.key() == "float" && it->is_number()) {
    const double v = it->template get<double>();
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    out = static_cast<float>(v);
    return true;
  }
  if (it.key() == "text" && it->is_string()) {
    out = it->template get<std::string>();
    return true;
  }
  return false;
}

// Moves `path` to the first free name of path.corrupt, path.corrupt.1, ...; never replaces an
// older set-aside file. Returns the new name, or "" with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
  for (int n = 0; n < 1000; ++n) {
    const std::string aside = path + ".corrupt" + (n ? "." + std::to_string(n) : "");
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without no-replace renames: a hard link refuses an existing name too.
      if (::link(path.c_str(), aside.c_str()) == 0) {
        ::unlink(path.c_str());
        return aside;
      }
      if (errno == EEXIST) continue;
      if (errno == EMLINK || errno == EPERM || errno == ENOTSUP || errno == ENOSYS) {
        // No hard links either (the browser's memory file system, FAT): a name seen free is
        // taken by a plain rename.
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (errno == ENOENT && std::rename(path.c_str(), aside.c_str()) == 0) return aside;
      }
    }
    error = Reason(errno);
    return "";
  }
  error = "no free name left for it";
  return "";
}

}  // namespace

bool Prefs::DeclareRange(const std::string& key, float lo, float hi) {
  Ranges()[key] = {std::min(lo, hi), std::max(lo, hi)};
  return true;
}

void Prefs::Open(const std::string& path) {
  values_.clear();
  changed_.clear();
  clearedAll_ = false;
  haveSeen_ = false;
  path_ = path;
  persistent_ = !path.empty();
  dirty_ = failing_ = warnedNonFinite_ = false;
  retryDelay_ = retryAt_ = 0;
  if (path.empty()) return;

  // What copies of the game killed while saving left behind goes first.
  const fs::path target(path);
  RemoveStaleTemporaries(target.has_parent_path() ? target.parent_path().string() : ".",
                         target.filename().string() + ".");
  // The file itself, never blocking: no link, no pipe (platform/core/TextFile.h).
  const int fd = OpenForReading(path);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return;  // the first run: the file is made with the first change
    persistent_ = false;
    if (err == EACCES)
      Log::Write("Preferences file " + path + " cannot be read (" + Reason(err) +
                 "); left it as it is and playing with default settings, which will not be saved");
    else
      Log::Write("Preferences file " + path + " cannot be used (" +
                 (err == EISDIR   ? std::string("it is a folder")
                  : err == EINVAL ? std::string("not a regular file")
                                  : Reason(err)) +
                 "); playing with default settings, which will not be saved");
    return;
  }
  std::string text, error;
  const bool read = ReadOpenFile(fd, path, text, error, kMaxPrefsBytes);
  struct stat st {};
  if (read && ::fstat(fd, &st) == 0) seen_ = st, haveSeen_ = true;
  ::close(fd);
  if (!read) {
    persistent_ = false;
    // The reader's line names the file first; ours does too.
    Log::Write("Preferences file " + path + " " + error.substr(std::min(error.size(), path.size() + 2)) +
               "; left it as it is and playing with default settings, which will not be saved");
    return;
  }
  Decoded d = Decode(text);
  values_ = std::move(d.values);
  if (d.why.empty()) return;
  haveSeen_ = false;  // moved aside: the file is gone
  SetAside(d.why, d.kept);
  // The kept keys are written back at the end of the first frame, without the damage.
  if (persistent_) dirty_ = true;
}

void Prefs::OpenText(const std::string& text) {
  Open("");
  Decoded d = Decode(text);
  values_ = std::move(d.values);
  if (!d.why.empty()) Log::Write("Preferences " + d.why + "; " + d.kept);
}

Prefs::Decoded Prefs::Decode(const std::string& text) const {
  Decoded d;
  const PrefsEntries e = ReadPrefsEntries(text);
  if (!e.notAnObject.empty()) {
    d.why = e.notAnObject, d.kept = "started from defaults";
    return d;
  }
  std::vector<std::string> damaged = e.damaged;
  for (auto& [key, entry] : e.entries) {
    Value v;
    if (!ReadEntry(entry, v)) {
      damaged.push_back(key);
      continue;
    }
    if (auto* f = std::get_if<float>(&v)) *f = Clamped(key, *f);
    d.values[key] = std::move(v);
  }
  // A key that was damaged once and whole later is kept whole; the list is in key order.
  std::erase_if(damaged, [&](const std::string& k) { return d.values.count(k) != 0; });
  std::sort(damaged.begin(), damaged.end());
  damaged.erase(std::unique(damaged.begin(), damaged.end()), damaged.end());
  const bool broken = e.brokenAt != std::string::npos;
  if (damaged.empty() && !broken) return d;
  if (broken && damaged.empty() && d.values.empty()) {
    d.why = "is not JSON", d.kept = "started from defaults";
    return d;
  }
  const size_t bad = damaged.size();
  if (bad > 0) {
    std::string names;
    for (size_t i = 0; i < bad && i < kMaxNamedKeys; ++i) names += (i ? ", " : "") + Quoted(damaged[i]);
    if (bad > kMaxNamedKeys) names += " and " + std::to_string(bad - kMaxNamedKeys) + " more";
    d.why = "has " + std::to_string(bad) + (bad == 1 ? " damaged entry (" : " damaged entries (") + names + ")";
  }
  if (broken) d.why += (bad ? " and " : "") + std::string("is not JSON from ") + TextPosition(text, e.brokenAt) + " on";
  d.kept = "kept the other " + std::to_string(d.values.size()) + (d.values.size() == 1 ? " key" : " keys");
  return d;
}

void Prefs::SetAside(const std::string& why, const std::string& kept) {
  if (path_.empty()) return;
  std::string error;
  const std::string aside = MoveAside(path_, error);
  if (!aside.empty()) {
    Log::Write("Preferences file " + path_ + " " + why + "; " + kept + " and moved the file to " + aside);
    return;
  }
  // Writing now would replace the only copy of what the player had: leave it for a person.
  persistent_ = false;
  Log::Write("Preferences file " + path_ + " " + why + "; " + kept + ", but it could not be moved aside (" + error +
             "), so it is left as it is and changes will not be saved");
}

int Prefs::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void Prefs::SetInt(const std::string& key, int v) { values_[key] = v, dirty_ = true, changed_.insert(key); }

void Prefs::SetFloat(const std::string& key, float v) {
  // JSON has no infinity: a stored one would come back as null and cost the key.
  if (!std::isfinite(v)) {
    if (!warnedNonFinite_) Log::Write("Preferences: ignored a value that is not a finite number for " + Quoted(key));
    warnedNonFinite_ = true;
    return;
  }
  values_[key] = Clamped(key, v), dirty_ = true, changed_.insert(key);
}

void Prefs::SetString(const std::string& key, const std::string& v) {
  values_[key] = v, dirty_ = true, changed_.insert(key);
}
void Prefs::DeleteKey(const std::string& key) {
  changed_.insert(key);
  dirty_ |= values_.erase(key) > 0;
}
void Prefs::DeleteAll() {
  values_.clear();
  changed_.clear();
  clearedAll_ = true;
  dirty_ = true;
}

bool Prefs::Flush() { return Attempt(lastNow_); }

bool Prefs::FlushDue(double now) {
  lastNow_ = now;
  if (dirty_ && failing_ && now < retryAt_) return false;
  return Attempt(now);
}

bool Prefs::Attempt(double now) {
  if (!dirty_) return true;
  if (!persistent_) return dirty_ = false, true;
  std::string error;
  if (!WriteFile(error)) {
    if (!failing_)
      Log::Write("Preferences could not be saved to " + path_ + " (" + error +
                 "); keeping them in memory and trying again");
    failing_ = true;
    retryDelay_ = retryDelay_ == 0 ? kFirstRetrySeconds : std::min(retryDelay_ * 2, kMaxRetrySeconds);
    retryAt_ = now + retryDelay_;
    return false;
  }
  if (failing_) Log::Write("Preferences saved to " + path_ + " again");
  failing_ = false;
  retryDelay_ = retryAt_ = 0;
  dirty_ = false;
  return true;
}

namespace {

// Holds the folder's lock while this copy reads, merges and replaces the file, so that two
// copies saving at the same moment take turns. The lock is on the folder, as the file itself
// is replaced by each save. A save waits a moment for the other copy's to end; a lock held
// longer than that fails this save, which is said and retried like any failed write.
class FolderLock {
 public:
  explicit FolderLock(const std::string& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
#ifndef __EMSCRIPTEN__
    if (fd_ < 0) return;  // a folder we cannot open: nobody else can save there either
    for (int tries = 0; tries < kTries; ++tries) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here (some network folders)
      ::usleep(1000);
    }
    held_ = true;
#endif
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  int Fd() const { return fd_; }
  /// Another copy of the game held the lock all the time this one waited.
  bool HeldByAnother() const { return held_; }

 private:
  static constexpr int kTries = 50;  // of 1 ms each
  int fd_;
  bool held_ = false;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

bool Prefs::MergeFromFile(std::string& error) {
  const int fd = OpenForReading(path_);
  if (fd < 0) return true;  // no file (or none we may read): ours is all there is
  struct stat st {};
  const bool same = ::fstat(fd, &st) == 0 && haveSeen_ && SameFile(st, seen_);
  std::string text;
  const bool read = same || ReadOpenFile(fd, path_, text, error, kMaxPrefsBytes);
  ::close(fd);
  if (same) return true;
  if (!read) return false;
  // Another copy of the game saved since this one read the file: its keys stay, with this
  // copy's own changes on top, so that neither loses what it changed.
  Decoded d = Decode(text);
  if (!d.why.empty()) {
    SetAside(d.why, d.kept);
    if (!persistent_) return error = "the file could not be moved aside", false;
  }
  std::map<std::string, Value> merged = clearedAll_ ? std::map<std::string, Value>() : std::move(d.values);
  for (const std::string& key : changed_) {
    auto it = values_.find(key);
    if (it == values_.end())
      merged.erase(key);
    else
      merged[key] = it->second;
  }
  values_ = std::move(merged);
  return true;
}

bool Prefs::WriteFile(std::string& error) {
  std::error_code ec;
  const fs::path target(path_);
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) return error = "cannot make the folder " + target.parent_path().string() + ": " + ec.message(), false;
  }
  const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  FolderLock lock(dir);
  if (lock.HeldByAnother()) return error = "another copy of the game is saving to it", false;
  if (!MergeFromFile(error)) return false;

  Json j = Json::object();
  for (auto& [key, v] : values_) {
    if (auto* i = std::get_if<int>(&v))
      j[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v))
      j[key] = {{"float", *f}};
    else
      j[key] = {{"text", std::get<std::string>(v)}};
  }
  const std::string text = j.dump(2, ' ', false, Json::error_handler_t::replace);

  // A temporary file of our own, made fresh: never one planted there, never through a link,
  // and never one that another copy of the game is writing at the same moment.
  std::string tmp;
  const int fd = CreateTemporary(path_, tmp, 0666);
  if (fd < 0) return error = "cannot create " + tmp + ": " + Reason(errno), false;
  // Whole and on the disk before the rename: a crash leaves the old file or the new one.
  const bool written = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  const int writeErr = errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(tmp.c_str());
    return error = "cannot write " + tmp + ": " + Reason(written ? errno : writeErr), false;
  }
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return error = "cannot replace the file: " + Reason(err), false;
  }
  // The rename itself reaches the disk with the folder.
  if (lock.Fd() >= 0) ::fsync(lock.Fd());
  struct stat st {};
  haveSeen_ = ::stat(path_.c_str(), &st) == 0;
  if (haveSeen_) seen_ = st;
  changed_.clear();
  clearedAll_ = false;
  return true;
}

Prefs& Prefs::Store() { return Engine::Current().prefs; }

}  // namespace eng
