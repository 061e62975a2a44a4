#pragma once
// The preference store: typed int / float / text values by key, kept in one JSON file.
// Changes are written at the end of the frame that made them, by atomic replace, and on
// quit. A file that cannot be read is set aside (renamed *.corrupt) and the game starts
// from defaults.
#include <map>
#include <string>
#include <variant>

namespace eng {

class Prefs {
 public:
  /// Opens the store at `path` ("" keeps it in memory only).
  void Open(const std::string& path);
  const std::string& Path() const { return path_; }

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, const std::string& v);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  /// Writes the file if anything changed since the last write; false on an I/O failure
  /// (logged; the values stay in memory and the next flush tries again).
  bool Flush();
  bool Dirty() const { return dirty_; }

  // Static access to the running engine's store, the way game code reaches it.
  static Prefs& Store();

 private:
  using Value = std::variant<int, float, std::string>;
  std::map<std::string, Value> values_;
  std::string path_;
  bool dirty_ = false;
};

}  // namespace eng
