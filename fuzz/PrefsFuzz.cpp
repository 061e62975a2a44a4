// Fuzz target: the preference reader, on the text of a preference file (as read from the
// disk or from the browser's local storage).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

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
  return 0;
}
