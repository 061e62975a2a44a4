/*
 * Reads the game's settings from a JSON file over the values the caller's Settings already holds,
 * and returns the problems as text lines. LoadSettings fetches the text and ReadSettingsText
 * parses it, then passes each key to a Reader method that checks type and range before it writes.
 * A refused or missing key therefore leaves its field as it came in and does not stop the keys
 * after it. If the text cannot be read or is not a JSON object, nothing is written at all.
 */
#include "platform/services/Settings.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

namespace eng {

using Json = nlohmann::json;

namespace {

constexpr size_t kMaxIdLength = 200;
// A settings file holds a handful of short keys: anything near this size is not one.
constexpr size_t kMaxSettingsBytes = 64u << 10;
constexpr size_t kMaxAddressLength = 2048;

// A value as the error line shows it: short, escaped, one line.
std::string Shown(const Json& v) {
  // The replace handler keeps dump from throwing on broken UTF-8. A longer text is cut to 57 bytes
  // plus three dots, 60 in all.
  std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// Sets `why` only when it returns false. The length is counted in bytes, and the character test
// refuses blanks, control characters and everything outside ASCII.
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
  // Both arguments are kept as references, so the file name and the error list must outlive the
  // reader.
  Reader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

  // Only adds a line; keeping the built-in value is up to the caller, which must return without
  // writing its `out`.
  void Error(const std::string& key, const std::string& what) {
    errors_.push_back(Log::Short(file_ + ": " + key + ": " + what) + "; using the built-in value");
  }

  /// The member `name` of `obj`, or null (reported) when it is missing.
  const Json* Member(const Json& obj, const std::string& prefix, const char* name) {
    // The pointer leads into `obj` and is good only while that object lives unchanged. A member
    // that is present but null is found here, and is then refused by the caller's type check.
    auto it = obj.find(name);
    if (it == obj.end()) {
      Error(prefix + name, "missing");
      return nullptr;
    }
    return &*it;
  }

  /// Reports the members of `obj` that are none of `known` (a typo would otherwise be ignored).
  void Unknown(const Json& obj, const std::string& prefix, std::initializer_list<const char*> known) {
    // Reports without stopping anything. The list of known names stands apart from the calls that
    // read them, so a new setting has to be added in both places.
    for (auto& [key, value] : obj.items()) {
      bool found = false;
      for (const char* k : known) found |= key == k;
      if (!found) errors_.push_back(Log::Short(file_ + ": " + prefix + key + ": unknown key"));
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
    // Built before the checks because both refusals below use it. Both ends of the range are
    // allowed, and whole numbers pass as well as fractions: with a range of 0 to 1, a plain 1 is
    // accepted.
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
    // A missing or misshapen group gives one error line for the whole group, not one for each
    // member, as the caller then skips its members and they keep their values.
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

// The file itself, as every file the game reads is opened (platform/core/TextFile.h).
bool ReadText(const std::string& path, std::string& text, std::string& why) {
  const int fd = OpenForReading(path);
  if (fd < 0) {
    // Copied at once, before later calls can change errno.
    const int err = errno;
    why = err == ELOOP    ? "it is a link, which is not followed"
          : err == EINVAL ? "not a regular file"
                          : std::strerror(err);
    return false;
  }
  std::string error;
  // The descriptor is still ours after the read, so it is closed whether or not the read worked.
  const bool ok = ReadOpenFile(fd, path, text, error, kMaxSettingsBytes);
  ::close(fd);
  // The reason without the path, which the caller's line names already.
  if (!ok) why = error.substr(std::min(error.size(), path.size() + 2));
  return ok;
}

}  // namespace

// Accepts an address only when every test passes, and sets `why` at the first that fails. The
// order matters: the scheme must be known to be there before the host is cut out by its length.
bool IsSecureWebAddress(const std::string& url, std::string& why) {
  static const std::string kScheme = "https://";
  if (url.size() > kMaxAddressLength)
    return why = "must be at most " + std::to_string(kMaxAddressLength) + " characters", false;
  // The comparison is exact, so a scheme in capitals is refused too.
  if (url.compare(0, kScheme.size(), kScheme) != 0) return why = "must be an https:// address", false;
  for (unsigned char c : url)
    if (c <= ' ' || c >= 0x7f || std::strchr("\"'`<>\\", c))
      return why = "must not hold blanks, quotes or control characters", false;
  // The host: letters, digits, dots and hyphens, with an optional port. No "user@" part,
  // which can make an address look as if it led somewhere else.
  const size_t end = url.find_first_of("/?#", kScheme.size());
  // The host runs from the end of the scheme to the first slash, question mark or hash, or to the
  // end of the text when there is none.
  const std::string host =
      url.substr(kScheme.size(), end == std::string::npos ? std::string::npos : end - kScheme.size());
  const size_t colon = host.find(':');
  // With no colon this takes the whole host. "a-b:81" splits into "a-b" and "81"; in "a-b:8:1" the
  // second colon stays in the port, where the digit test refuses it.
  const std::string name = host.substr(0, colon);
  const std::string port = colon == std::string::npos ? "" : host.substr(colon + 1);
  bool ok = !name.empty() && name.front() != '.' && name.front() != '-';
  // A colon promises a port, so "a-b:" is refused while "a-b" alone is fine.
  ok &= colon == std::string::npos || !port.empty();
  // An @ is in neither permitted set, so a user part fails whether it lands in the name or in the
  // port. The unsigned type matters, as isalnum and isdigit are undefined for negative values
  // other than EOF.
  for (unsigned char c : name) ok &= std::isalnum(c) || c == '.' || c == '-';
  for (unsigned char c : port) ok &= std::isdigit(c) != 0;
  if (!ok) return why = "must name a plain host after https://", false;
  return true;
}

// When the file cannot be read, `out` is untouched and the list holds that one line.
std::vector<std::string> LoadSettings(const std::string& path, Settings& out) {
  std::string text, why;
  if (!ReadText(path, text, why))
    return {Log::Short(path + ": cannot be read (" + why + "); using the built-in settings")};
  return ReadSettingsText(text, path, out);
}

// An empty list means that every expected key was present and accepted and no unknown one was
// found. `path` is only used to name the source in the messages.
std::vector<std::string> ReadSettingsText(const std::string& text, const std::string& path, Settings& out) {
  std::vector<std::string> errors;
  Json j;
  std::string syntax;
  const bool parsed = ParseJson(text, j, syntax);
  // The syntax is tested first, so that the message can tell text that does not parse from sound
  // JSON of another kind, such as a list.
  if (!parsed || !j.is_object()) {
    errors.push_back(Log::Short(path + (!parsed ? ": is not JSON (" + syntax + ")" : ": must be a JSON object")) +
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
  if (const Json* ads =
          r.Group(j, "ads", "fillRate, latency, interstitialAfterRecipes, interstitialGap and gateBeforeVideos")) {
    r.Unknown(*ads, "ads.", {"fillRate", "latency", "interstitialAfterRecipes", "interstitialGap", "gateBeforeVideos"});
    r.Number(*ads, "ads.", "fillRate", 0, 1, out.ads.fillRate);
    r.Number(*ads, "ads.", "latency", 0, 60, out.ads.latency);
    // Number writes doubles, so the count goes through one that starts at the current value. If
    // the key is missing or refused, that value comes back unchanged, passes the whole-number test
    // and is stored again, with no second error. A 3.0 is stored as 3, while 2.5 is within the
    // range but is reported here and leaves the field alone.
    double recipes = out.ads.interstitialAfterRecipes;
    r.Number(*ads, "ads.", "interstitialAfterRecipes", 0, 100, recipes);
    if (recipes != static_cast<int>(recipes))
      r.Error("ads.interstitialAfterRecipes", "must be a whole number");
    else
      out.ads.interstitialAfterRecipes = static_cast<int>(recipes);
    r.Number(*ads, "ads.", "interstitialGap", 0, 3600, out.ads.interstitialGap);
    r.Flag(*ads, "ads.", "gateBeforeVideos", out.ads.gateBeforeVideos);
  }
  return errors;
}

}  // namespace eng
