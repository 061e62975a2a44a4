// Fuzz target: the input-script parser.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"

// Parses raw bytes as a script; rejected input simply ends the run, while an accepted action
// outside the limits traps, which the fuzzer reports as a crash. The time check is negated so that
// NaN traps too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::InputScript script;
  std::string error;
  if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
  // What it accepts is within its own limits.
  for (const app::ScriptAction& a : script.Actions()) {
    if (!(a.at >= 0 && a.at <= app::InputScript::kMaxTime)) __builtin_trap();
    if (a.kind == app::ScriptAction::Rub && (a.strokes < 1 || a.strokes > app::InputScript::kMaxStrokes)) __builtin_trap();
    if (!std::isfinite(a.point.x) || !std::isfinite(a.point.y)) __builtin_trap();
  }
  return 0;
}
