// Fuzz target: the settings reader, on the text of a settings file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Settings settings;
  const auto errors = eng::ReadSettingsText(std::string(reinterpret_cast<const char*>(data), size), "settings.json", settings);
  // Whatever the file says, what is kept is something the game may use.
  std::string why;
  if (!eng::IsSecureWebAddress(settings.developerPage, why)) __builtin_trap();
  if (!(settings.ads.fillRate >= 0 && settings.ads.fillRate <= 1 && settings.ads.latency >= 0 && settings.ads.latency <= 60))
    __builtin_trap();
  for (const std::string& e : errors)
    if (e.size() > 2 * eng::Log::kMaxLineChars) __builtin_trap();
  return 0;
}
