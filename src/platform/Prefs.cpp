/*
 * The values live in a map that Open fills from the file and Flush writes back. Setters and
 * deletions touch only the map and raise the dirty flag, so nothing reaches the disk until Flush.
 * Reading is all or nothing: one malformed entry discards the whole file's values.
 */
#include "platform/Prefs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng {

namespace fs = std::filesystem;
using Json = nlohmann::json;

void Prefs::Open(const std::string& path) {
  values_.clear();
  dirty_ = false;
  // Kept even when no file exists yet, so that the first Flush with changes creates it.
  path_ = path;
  if (path.empty() || !fs::exists(path)) return;

  std::ifstream in(path, std::ios::binary);
  // With exceptions turned off, a syntax error gives a discarded value, which the next line tests.
  Json j = Json::parse(in, nullptr, false);
  bool ok = !j.is_discarded() && j.is_object();
  if (ok) {
    for (auto& [key, entry] : j.items()) {
      // Each entry is {"int": 1} / {"float": 0.5} / {"text": "..."}: the type survives the trip.
      if (!entry.is_object() || entry.size() != 1) { ok = false; break; }
      auto it = entry.begin();
      if (it.key() == "int" && it->is_number_integer()) values_[key] = it->get<int>();
      else if (it.key() == "float" && it->is_number()) values_[key] = it->get<float>();
      else if (it.key() == "text" && it->is_string()) values_[key] = it->get<std::string>();
      else { ok = false; break; }
    }
  }
  if (!ok) {
    // Entries read before the bad one are dropped too, so no half-loaded store remains.
    values_.clear();
    const std::string aside = path + ".corrupt";
    std::error_code ec;
    fs::rename(path, aside, ec);
    Log::Write("Preferences file " + path + " could not be read; moved it to " + aside +
               " and started from defaults");
  }
}

// The getters don't convert: a key stored as a float gives the default here, just as a missing key
// does.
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
void Prefs::SetFloat(const std::string& key, float v) { values_[key] = v, dirty_ = true; }
void Prefs::SetString(const std::string& key, const std::string& v) { values_[key] = v, dirty_ = true; }
// Deleting a key that isn't there leaves the flag as it was and causes no write.
void Prefs::DeleteKey(const std::string& key) { dirty_ |= values_.erase(key) > 0; }
void Prefs::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

bool Prefs::Flush() {
  if (!dirty_) return true;
  // A store without a path has nowhere to write, so its changes count as saved.
  if (path_.empty()) return dirty_ = false, true;
  // Starts as an object so that an empty store is written as {}. A null would be refused by Open.
  Json j = Json::object();
  for (auto& [key, v] : values_) {
    if (auto* i = std::get_if<int>(&v)) j[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) j[key] = {{"float", *f}};
    else j[key] = {{"text", std::get<std::string>(v)}};
  }
  // Write a temporary file, flush it, then rename over the old one: a crash mid-write
  // leaves the old file whole.
  std::error_code ec;
  const fs::path target(path_);
  // The error code isn't examined here: if the directory is still missing, opening the temporary
  // file fails below and is reported there.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // The temporary file sits beside the target, so the rename normally stays within one file
  // system.
  const std::string tmp = path_ + ".tmp";
  {
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
      Log::Write("Preferences could not be written to " + tmp);
      return false;
    }
    const std::string text = j.dump(2);
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool flushed = std::fflush(f) == 0;
    std::fclose(f);
    if (!written || !flushed) {
      Log::Write("Preferences could not be written to " + tmp);
      return false;
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    Log::Write("Preferences could not replace " + path_ + ": " + ec.message());
    return false;
  }
  // Cleared only after the rename, so that each failure above leaves the changes marked as
  // unsaved.
  dirty_ = false;
  return true;
}

Prefs& Prefs::Store() { return Engine::Current().prefs; }

}  // namespace eng
