// Fuzz target: the preference reader, on the text of a preference file (as read from the
// disk or from the browser's local storage).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/PrefsEntries.h"

namespace {
eng::Engine* engine = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetSink([](const std::string& line) {
    if (line.size() > eng::Log::kMaxLineChars + 64) __builtin_trap();
  });
  engine = new eng::Engine();
  eng::Prefs::DeclareRange("BGMVolume", 0, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::Prefs prefs;
  prefs.OpenText(text);
  // What was read stays within what a key may hold.
  const float v = prefs.GetFloat("BGMVolume", 0.5f);
  if (!(v >= 0 && v <= 1)) __builtin_trap();
  // A file that is a sound JSON object is read entry by entry into exactly what the whole
  // parse gives: no damage, no break, the same keys and values. (The JSON library takes a
  // NUL byte for the end of its input, so "{...}<NUL>junk" parses whole; the entry reader
  // calls what follows the object damage, as it is.)
  nlohmann::json whole;
  std::string error;
  if (text.find('\0') == std::string::npos && eng::ParseJson(text, whole, error) && whole.is_object()) {
    const eng::PrefsEntries e = eng::ReadPrefsEntries(text);
    if (!e.damaged.empty() || e.brokenAt != std::string::npos || !e.notAnObject.empty()) __builtin_trap();
    nlohmann::json rebuilt = nlohmann::json::object();
    for (auto& [key, value] : e.entries) rebuilt[key] = value;
    if (rebuilt != whole) __builtin_trap();
  }
  return 0;
}
