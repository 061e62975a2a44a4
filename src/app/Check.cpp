#include "app/Check.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/Engine.h"
#include "platform/Prefab.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"

namespace app {

namespace {

using Json = nlohmann::json;

// The SwitchScene methods that open a scene by name.
const std::set<std::string> kLoadByName = {"LoadLevel", "LoadLevelwithAd", "LoadLevelwithRewardAd"};

// Walks the expanded scene for buttons (any scene-wired listener) and automatic switches
// that name a scene the index does not have: a card that leads nowhere is an authoring error.
class SceneNames {
 public:
  SceneNames(const eng::SceneManager& scenes, const std::string& file, std::vector<std::string>& errors)
      : scenes_(scenes), file_(file), errors_(errors) {}

  void Objects(const Json& list, const std::string& parentPath) {
    if (!list.is_array()) return;
    for (const Json& o : list) {
      if (!o.is_object()) continue;
      const std::string name = o.value("name", std::string());
      const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
      if (o.contains("components") && o["components"].is_array())
        for (const Json& c : o["components"])
          if (c.is_object()) Component(c, path);
      if (o.contains("children")) Objects(o["children"], path);
    }
  }

 private:
  void Component(const Json& c, const std::string& path) {
    const std::string type = c.value("type", std::string());
    for (auto& [field, value] : c.items()) {
      if (field == "_levelToLoad" && value.is_string()) Need(value.get<std::string>(), path, type + "." + field);
      if (!value.is_array()) continue;
      for (size_t i = 0; i < value.size(); ++i) {
        const Json& l = value[i];
        if (!l.is_object() || l.value("component", std::string()) != "SwitchScene" || !l.contains("arg") ||
            !l["arg"].is_string() || !kLoadByName.count(l.value("method", std::string())))
          continue;
        Need(l["arg"].get<std::string>(), path, type + "." + field + "[" + std::to_string(i) + "]");
      }
    }
  }

  void Need(const std::string& scene, const std::string& path, const std::string& where) {
    if (!scenes_.HasScene(scene))
      errors_.push_back(file_ + ": " + path + ": " + where + ": opens scene '" + scene +
                        "', which is not in the scene index");
  }

  const eng::SceneManager& scenes_;
  const std::string& file_;
  std::vector<std::string>& errors_;
};

}  // namespace

std::vector<std::string> CheckAll(eng::Engine& engine, const std::string& settingsFile) {
  std::vector<std::string> errors = engine.scenes.Prefabs().Errors();
  for (const std::string& name : engine.scenes.SceneNames()) {
    std::string error;
    const std::string text = engine.scenes.SceneText(name, error);
    if (!error.empty()) {
      errors.push_back(error);
      continue;
    }
    const std::string* file = engine.scenes.SceneFile(name);
    const std::string where = file ? *file : name;
    // Built and dropped without waking any component.
    eng::SceneBuild build = eng::BuildScene(name, text, where, engine.assets, &engine.scenes.Prefabs());
    errors.insert(errors.end(), build.errors.begin(), build.errors.end());
    errors.insert(errors.end(), build.warnings.begin(), build.warnings.end());
    if (!build.errors.empty()) continue;
    Json j = Json::parse(text, nullptr, false);
    std::vector<std::string> reported;  // the build above has reported these already
    eng::ExpandPrefabs(j, engine.scenes.Prefabs(), where, reported);
    SceneNames(engine.scenes, where, errors).Objects(j["objects"], "");
  }
  if (!settingsFile.empty()) {
    eng::Settings settings;
    const auto bad = eng::LoadSettings(settingsFile, settings);
    errors.insert(errors.end(), bad.begin(), bad.end());
  }
  return errors;
}

}  // namespace app
