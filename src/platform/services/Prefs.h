#pragma once
// The preference store: typed int / float / text values by key, kept in one JSON file.
// Changes are written at the end of the frame that made them, by atomic replace, and on
// quit. Nothing here throws, and a bad file costs no more than it must:
// - the file is read entry by entry: damaged entries (a NaN, a number out of range, broken
//   UTF-8, a wrong shape) are dropped one by one, and where the file breaks off the entries
//   before the break are kept; the damaged file is set aside under a fresh name
//   (prefs.json.corrupt, prefs.json.corrupt.1, ...), and the valid keys are kept and saved;
// - two copies of the game on one file lose nothing: a save first reads what another copy
//   saved since this one read the file and keeps it, under the folder's lock, with this
//   copy's own changes on top; temporary files of copies killed while saving are removed at
//   the next start;
// - a file that cannot be read (permissions) or a path that cannot hold a file (a directory,
//   a symlink loop, a name too long) is left alone: the game plays from defaults in memory;
// - a write that fails is logged once and retried after 0.5 s, 1 s, 2 s, then every 4 s of
//   real time, until it succeeds (which is logged once too).
#include <sys/stat.h>

#include <map>
#include <set>
#include <string>
#include <variant>

namespace eng {

class Prefs {
 public:
  /// Opens the store at `path` ("" keeps it in memory only); problems are logged, never thrown.
  void Open(const std::string& path);
  /// Reads the store from the text of a preference file, kept in memory only (tests, tools).
  void OpenText(const std::string& text);
  const std::string& Path() const { return path_; }
  /// True when changes go to the file; false when the store lives in memory only (no path, or
  /// a file that had to be left alone).
  bool Persistent() const { return persistent_; }

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int v);
  /// Stores `v`, clamped to the key's declared range; a non-finite value is ignored (logged once).
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, const std::string& v);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  /// Keeps the float under `key` within [lo, hi] in every store, when it is set and when it is
  /// read from a file. Returns true, so that game code can declare its ranges at start-up.
  static bool DeclareRange(const std::string& key, float lo, float hi);

  /// Writes the file now if anything changed (the quit flush); false when the write failed
  /// (the values stay in memory and are written by a later flush).
  bool Flush();
  /// The end-of-frame flush at `now` seconds of real time: like Flush, but after a failed write
  /// it waits until RetryAt() before trying again.
  bool FlushDue(double now);
  /// Real time (seconds) before which FlushDue does not try again after a failure; 0 when the
  /// last write succeeded.
  double RetryAt() const { return retryAt_; }
  bool Dirty() const { return dirty_; }

  // Static access to the running engine's store, the way game code reaches it.
  static Prefs& Store();

 private:
  using Value = std::variant<int, float, std::string>;
  struct Decoded {
    std::map<std::string, Value> values;
    std::string why, kept;  // what was damaged and what was kept; why is "" for a sound file
  };
  Decoded Decode(const std::string& text) const;
  void SetAside(const std::string& why, const std::string& kept);
  bool Attempt(double now);
  bool MergeFromFile(std::string& error);
  bool WriteFile(std::string& error);

  std::map<std::string, Value> values_;
  // What this copy changed since it last read or wrote the file, for the merge with what
  // another copy of the game may have saved meanwhile.
  std::set<std::string> changed_;
  bool clearedAll_ = false;
  struct stat seen_ {};  // the file as this copy last read or wrote it
  bool haveSeen_ = false;
  std::string path_;
  bool persistent_ = false;
  bool dirty_ = false;
  bool failing_ = false;  // the last write failed (and said so)
  bool warnedNonFinite_ = false;
  double lastNow_ = 0;     // the latest real time seen by FlushDue
  double retryDelay_ = 0;  // seconds; grows with each failure in a row
  double retryAt_ = 0;
};

}  // namespace eng
