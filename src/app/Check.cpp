#include "app/Check.h"

#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"

namespace app {

std::vector<std::string> CheckAll(eng::Engine& engine, const std::string& settingsFile) {
  std::vector<std::string> errors;
  for (const std::string& name : engine.scenes.SceneNames()) {
    std::string error;
    const std::string text = engine.scenes.SceneText(name, error);
    if (!error.empty()) {
      errors.push_back(error);
      continue;
    }
    const std::string* file = engine.scenes.SceneFile(name);
    // Built and dropped without waking any component.
    eng::SceneBuild build = eng::BuildScene(name, text, file ? *file : name, engine.assets);
    errors.insert(errors.end(), build.errors.begin(), build.errors.end());
    errors.insert(errors.end(), build.warnings.begin(), build.warnings.end());
  }
  if (!settingsFile.empty()) {
    eng::Settings settings;
    const auto bad = eng::LoadSettings(settingsFile, settings);
    errors.insert(errors.end(), bad.begin(), bad.end());
  }
  return errors;
}

}  // namespace app
