#include "platform/services/Prefs.h"

#include <fcntl.h>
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
#include "platform/core/Log.h"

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
  path_ = path;
  persistent_ = !path.empty();
  dirty_ = failing_ = warnedNonFinite_ = false;
  retryDelay_ = retryAt_ = 0;
  if (path.empty()) return;

  // Non-blocking, so that a pipe planted at the path cannot hang the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return;  // the first run: the file is made with the first change
    persistent_ = false;
    if (err == EACCES)
      Log::Write("Preferences file " + path + " cannot be read (" + Reason(err) +
                 "); left it as it is and playing with default settings, which will not be saved");
    else
      Log::Write("Preferences file " + path + " cannot be used (" + Reason(err) +
                 "); playing with default settings, which will not be saved");
    return;
  }
  ReadFile(fd);
  ::close(fd);
}

void Prefs::ReadFile(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    persistent_ = false;
    Log::Write("Preferences file " + path_ + " cannot be used (" +
               (S_ISDIR(st.st_mode) ? std::string("it is a folder") : std::string("not a regular file")) +
               "); playing with default settings, which will not be saved");
    return;
  }
  std::string text;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      persistent_ = false;
      Log::Write("Preferences file " + path_ + " cannot be read (" + Reason(errno) +
                 "); left it as it is and playing with default settings, which will not be saved");
      return;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }

  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    SetAside(j.is_discarded() ? "is not JSON" : "is not a JSON object", "started from defaults");
    return;
  }
  std::string damaged;
  size_t bad = 0;
  for (auto& [key, entry] : j.items()) {
    Value v;
    if (!ReadEntry(entry, v)) {
      if (bad < kMaxNamedKeys) damaged += (bad ? ", " : "") + Quoted(key);
      ++bad;
      continue;
    }
    if (auto* f = std::get_if<float>(&v)) *f = Clamped(key, *f);
    values_[key] = std::move(v);
  }
  if (bad == 0) return;
  if (bad > kMaxNamedKeys) damaged += " and " + std::to_string(bad - kMaxNamedKeys) + " more";
  SetAside("has " + std::to_string(bad) + (bad == 1 ? " damaged entry (" : " damaged entries (") + damaged + ")",
           "kept the other " + std::to_string(values_.size()) + (values_.size() == 1 ? " key" : " keys"));
  // The kept keys are written back at the end of the first frame, without the damage.
  if (persistent_) dirty_ = true;
}

void Prefs::SetAside(const std::string& why, const std::string& kept) {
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

void Prefs::SetInt(const std::string& key, int v) { values_[key] = v, dirty_ = true; }

void Prefs::SetFloat(const std::string& key, float v) {
  // JSON has no infinity: a stored one would come back as null and cost the key.
  if (!std::isfinite(v)) {
    if (!warnedNonFinite_) Log::Write("Preferences: ignored a value that is not a finite number for " + Quoted(key));
    warnedNonFinite_ = true;
    return;
  }
  values_[key] = Clamped(key, v), dirty_ = true;
}

void Prefs::SetString(const std::string& key, const std::string& v) { values_[key] = v, dirty_ = true; }
void Prefs::DeleteKey(const std::string& key) { dirty_ |= values_.erase(key) > 0; }
void Prefs::DeleteAll() {
  values_.clear();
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

bool Prefs::WriteFile(std::string& error) const {
  Json j = Json::object();
  for (auto& [key, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) j[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) j[key] = {{"float", *f}};
    else j[key] = {{"text", std::get<std::string>(v)}};
  }
  const std::string text = j.dump(2, ' ', false, Json::error_handler_t::replace);

  std::error_code ec;
  const fs::path target(path_);
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) return error = "cannot make the folder " + target.parent_path().string() + ": " + ec.message(), false;
  }
  // A temporary file of our own, made fresh: never one planted there, never through a link,
  // and never one that another copy of the game is writing at the same moment.
  std::string tmp;
  int fd = -1;
  for (int n = 0; n < 100 && fd < 0; ++n) {
    tmp = path_ + "." + std::to_string(::getpid()) + (n ? "-" + std::to_string(n) : "") + ".tmp";
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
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
  const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

Prefs& Prefs::Store() { return Engine::Current().prefs; }

}  // namespace eng
