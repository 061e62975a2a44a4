#include "platform/services/Settings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;

namespace {

constexpr size_t kMaxIdLength = 200;
constexpr size_t kMaxAddressLength = 2048;

// A value as the error line shows it: short, escaped, one line.
std::string Shown(const Json& v) {
  std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

bool IsPlainId(const std::string& s, std::string& why) {
  if (s.empty()) return why = "must not be empty", false;
  if (s.size() > kMaxIdLength) return why = "is longer than " + std::to_string(kMaxIdLength) + " characters", false;
  for (unsigned char c : s)
    if (c <= ' ' || c >= 0x7f) return why = "must be plain text (visible characters, no blanks)", false;
  return true;
}

// Reads the keys of one file, each over its built-in value, and collects the problems.
class Reader {
 public:
  Reader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

  void Error(const std::string& key, const std::string& what) {
    errors_.push_back(file_ + ": " + key + ": " + what + "; using the built-in value");
  }

  /// The member `name` of `obj`, or null (reported) when it is missing.
  const Json* Member(const Json& obj, const std::string& prefix, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end()) {
      Error(prefix + name, "missing");
      return nullptr;
    }
    return &*it;
  }

  /// Reports the members of `obj` that are none of `known` (a typo would otherwise be ignored).
  void Unknown(const Json& obj, const std::string& prefix, std::initializer_list<const char*> known) {
    for (auto& [key, value] : obj.items()) {
      bool found = false;
      for (const char* k : known) found |= key == k;
      if (!found) errors_.push_back(file_ + ": " + prefix + key + ": unknown key");
    }
  }

  void Id(const Json& obj, const std::string& prefix, const char* name, std::string& out) {
    const Json* v = Member(obj, prefix, name);
    if (!v) return;
    std::string why;
    if (!v->is_string()) return Error(prefix + name, "must be text, is " + Shown(*v));
    if (!IsPlainId(v->get<std::string>(), why)) return Error(prefix + name, why);
    out = v->get<std::string>();
  }

  void Address(const Json& obj, const char* name, std::string& out) {
    const Json* v = Member(obj, "", name);
    if (!v) return;
    std::string why;
    if (!v->is_string()) return Error(name, "must be text, is " + Shown(*v));
    if (!IsSecureWebAddress(v->get<std::string>(), why)) return Error(name, why + ", is " + Shown(*v));
    out = v->get<std::string>();
  }

  void Number(const Json& obj, const std::string& prefix, const char* name, double lo, double hi, double& out) {
    const Json* v = Member(obj, prefix, name);
    if (!v) return;
    char range[80];
    std::snprintf(range, sizeof range, "must be a number from %g to %g", lo, hi);
    if (!v->is_number()) return Error(prefix + name, range + std::string(", is ") + Shown(*v));
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) return Error(prefix + name, range + std::string(", is ") + Shown(*v));
    out = d;
  }

  void Flag(const Json& obj, const std::string& prefix, const char* name, bool& out) {
    const Json* v = Member(obj, prefix, name);
    if (!v) return;
    if (!v->is_boolean()) return Error(prefix + name, "must be true or false, is " + Shown(*v));
    out = v->get<bool>();
  }

  /// The member `name` as an object, or null (reported) when it is missing or not an object.
  const Json* Group(const Json& obj, const char* name, const char* members) {
    const Json* v = Member(obj, "", name);
    if (v && !v->is_object()) {
      Error(name, std::string("must be an object with ") + members + ", is " + Shown(*v));
      return nullptr;
    }
    return v;
  }

 private:
  const std::string& file_;
  std::vector<std::string>& errors_;
};

bool ReadText(const std::string& path, std::string& text, std::string& why) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return why = std::strerror(errno), false;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  // A folder opens but does not read.
  const bool ok = std::ferror(f) == 0;
  if (!ok) why = std::strerror(errno);
  std::fclose(f);
  return ok;
}

}  // namespace

bool IsSecureWebAddress(const std::string& url, std::string& why) {
  static const std::string kScheme = "https://";
  if (url.size() > kMaxAddressLength)
    return why = "must be at most " + std::to_string(kMaxAddressLength) + " characters", false;
  if (url.compare(0, kScheme.size(), kScheme) != 0) return why = "must be an https:// address", false;
  for (unsigned char c : url)
    if (c <= ' ' || c >= 0x7f || std::strchr("\"'`<>\\", c))
      return why = "must not hold blanks, quotes or control characters", false;
  // The host: letters, digits, dots and hyphens, with an optional port. No "user@" part,
  // which can make an address look as if it led somewhere else.
  const size_t end = url.find_first_of("/?#", kScheme.size());
  const std::string host =
      url.substr(kScheme.size(), end == std::string::npos ? std::string::npos : end - kScheme.size());
  const size_t colon = host.find(':');
  const std::string name = host.substr(0, colon);
  const std::string port = colon == std::string::npos ? "" : host.substr(colon + 1);
  bool ok = !name.empty() && name.front() != '.' && name.front() != '-';
  ok &= colon == std::string::npos || !port.empty();
  for (unsigned char c : name) ok &= std::isalnum(c) || c == '.' || c == '-';
  for (unsigned char c : port) ok &= std::isdigit(c) != 0;
  if (!ok) return why = "must name a plain host after https://", false;
  return true;
}

std::vector<std::string> LoadSettings(const std::string& path, Settings& out) {
  std::vector<std::string> errors;
  std::string text, why;
  if (!ReadText(path, text, why)) {
    errors.push_back(path + ": cannot be read (" + why + "); using the built-in settings");
    return errors;
  }
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    errors.push_back(path + (j.is_discarded() ? ": is not JSON" : ": must be a JSON object") +
                     "; using the built-in settings");
    return errors;
  }

  Reader r(path, errors);
  r.Unknown(j, "", {"developerPage", "adAppId", "adUnits", "ads"});
  r.Address(j, "developerPage", out.developerPage);
  r.Id(j, "", "adAppId", out.adAppId);
  if (const Json* units = r.Group(j, "adUnits", "banner, interstitial and rewardedVideo")) {
    r.Unknown(*units, "adUnits.", {"banner", "interstitial", "rewardedVideo"});
    r.Id(*units, "adUnits.", "banner", out.bannerId);
    r.Id(*units, "adUnits.", "interstitial", out.interstitialId);
    r.Id(*units, "adUnits.", "rewardedVideo", out.rewardedVideoId);
  }
  if (const Json* ads = r.Group(j, "ads", "fillRate, latency, interstitialAfterRecipes, interstitialGap and gateBeforeVideos")) {
    r.Unknown(*ads, "ads.", {"fillRate", "latency", "interstitialAfterRecipes", "interstitialGap", "gateBeforeVideos"});
    r.Number(*ads, "ads.", "fillRate", 0, 1, out.ads.fillRate);
    r.Number(*ads, "ads.", "latency", 0, 60, out.ads.latency);
    double recipes = out.ads.interstitialAfterRecipes;
    r.Number(*ads, "ads.", "interstitialAfterRecipes", 0, 100, recipes);
    if (recipes != static_cast<int>(recipes)) r.Error("ads.interstitialAfterRecipes", "must be a whole number");
    else out.ads.interstitialAfterRecipes = static_cast<int>(recipes);
    r.Number(*ads, "ads.", "interstitialGap", 0, 3600, out.ads.interstitialGap);
    r.Flag(*ads, "ads.", "gateBeforeVideos", out.ads.gateBeforeVideos);
  }
  return errors;
}

}  // namespace eng
