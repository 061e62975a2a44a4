// Fuzz target: the scene loader with prefabs. An input is prefab files and a scene, each
// after a line "~~~" (the first part without one): the parts before the last are the prefabs
// P0, P1, ..., the last is the scene, which may also place the game's own prefabs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneLoader.h"
#include "samosa_paths.h"

namespace {

eng::Engine* engine = nullptr;
eng::PrefabLibrary* gamePrefabs = nullptr;

std::vector<std::string> Parts(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t cut = text.find("\n~~~\n", start);
    if (cut == std::string::npos) break;
    parts.push_back(text.substr(start, cut - start));
    start = cut + 5;
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetSink([](const std::string&) {});
  engine = new eng::Engine();
  gamePrefabs = new eng::PrefabLibrary();
  gamePrefabs->OpenDir(std::string(SAMOSA_ASSET_DIR) + "/prefabs");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = Parts(std::string(reinterpret_cast<const char*>(data), size));
  eng::PrefabLibrary prefabs = *gamePrefabs;
  for (size_t i = 0; i + 1 < parts.size(); ++i) prefabs.AddText("P" + std::to_string(i), parts[i]);
  eng::SceneBuild build = eng::BuildScene("Fuzz", parts.back(), "Fuzz.json", engine->assets, &prefabs);
  // Every fault is a line a person can read.
  for (const std::string& e : build.errors)
    if (e.size() > 2 * eng::Log::kMaxLineChars) __builtin_trap();
  return 0;
}
