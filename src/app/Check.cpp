#include "app/Check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/JsonScan.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TextFile.h"
#include "platform/services/Settings.h"

namespace app {

namespace {

using Json = nlohmann::json;

// The SwitchScene methods that open a scene by name.
const std::set<std::string> kLoadByName = {"LoadLevel", "LoadLevelwithAd", "LoadLevelwithRewardAd"};
// The settings popup's buttons that open a scene of their own.
const std::map<std::string, std::string> kPopupTargets = {{"GotoHome", "Home"}, {"GotoMenu", "Menu"}};

// Walks the expanded scene for buttons (any scene-wired listener) and automatic switches
// that name a scene the index does not have: a card that leads nowhere is an authoring error.
// The scenes they do lead to are gathered in `leadsTo`.
class SceneNames {
 public:
  SceneNames(const eng::SceneManager& scenes, const std::string& file, std::vector<std::string>& errors,
             std::set<std::string>& leadsTo)
      : scenes_(scenes), file_(file), errors_(errors), leadsTo_(leadsTo) {}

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
        if (!l.is_object()) continue;
        if (l.value("component", std::string()) == "SettingsManager")
          if (auto to = kPopupTargets.find(l.value("method", std::string())); to != kPopupTargets.end())
            Need(to->second, path, type + "." + field + "[" + std::to_string(i) + "]");
        if (l.value("component", std::string()) != "SwitchScene" || !l.contains("arg") || !l["arg"].is_string() ||
            !kLoadByName.count(l.value("method", std::string())))
          continue;
        Need(l["arg"].get<std::string>(), path, type + "." + field + "[" + std::to_string(i) + "]");
      }
    }
  }

  void Need(const std::string& scene, const std::string& path, const std::string& where) {
    leadsTo_.insert(scene);
    if (!scenes_.HasScene(scene))
      errors_.push_back(file_ + ": " + path + ": " + where + ": opens scene '" + scene +
                        "', which is not in the scene index");
  }

  const eng::SceneManager& scenes_;
  const std::string& file_;
  std::vector<std::string>& errors_;
  std::set<std::string>& leadsTo_;
};

// No dead ends: every scene a player can reach has a way on, and every scene but the first
// and the developer's is reached by some other scene's button.
void CheckWays(const eng::SceneManager& scenes, const std::map<std::string, std::set<std::string>>& leadsTo,
               std::vector<std::string>& errors) {
  const auto& developer = scenes.DeveloperScenes();
  auto isDeveloper = [&](const std::string& s) {
    return std::find(developer.begin(), developer.end(), s) != developer.end();
  };
  for (const auto& [scene, targets] : leadsTo) {
    if (isDeveloper(scene)) continue;
    const std::string* file = scenes.SceneFile(scene);
    const std::string where = file ? *file : scene;
    bool out = false, in = scene == scenes.FirstScene();
    for (const std::string& t : targets) out |= t != scene && scenes.HasScene(t);
    for (const auto& [other, theirs] : leadsTo) in |= other != scene && !isDeveloper(other) && theirs.count(scene);
    if (!out) errors.push_back(where + ": scene '" + scene + "' has no way out: no button leads to another scene");
    if (!in) errors.push_back(where + ": no button of another scene leads to scene '" + scene + "'");
  }
}

// What the parser lets pass: keys written twice (an error: one of the two values is lost)
// and long float artefacts (a warning: the game reads the same float either way).
void ScanText(const std::vector<std::string>& files, std::vector<std::string>& errors,
              std::vector<std::string>* warnings) {
  for (const std::string& file : files) {
    std::string text, error;
    if (!eng::ReadTextFile(file, text, error)) continue;  // the build reports unreadable files
    const JsonScan scan(text);
    for (const auto& d : scan.DuplicateKeys())
      errors.push_back(file + ":" + std::to_string(d.line) + ": key \"" + d.key +
                       "\" is written twice in one object (first on line " + std::to_string(d.firstLine) + ")");
    if (warnings)
      for (const auto& l : scan.LongNumbers())
        warnings->push_back(file + ":" + std::to_string(l.line) + ": warning: " + l.written + " reads as the float " +
                            l.shortForm + ": write it short (samosa --short-floats)");
  }
}

}  // namespace

std::vector<std::string> SceneDataFiles(const eng::SceneManager& scenes) {
  namespace fs = std::filesystem;
  std::set<std::string> files;
  for (const std::string& name : scenes.SceneNames())
    if (const std::string* file = scenes.SceneFile(name)) {
      files.insert(*file);
      // The prefabs live beside the scene folder.
      std::error_code ec;
      const fs::path prefabs = fs::path(*file).parent_path().parent_path() / "prefabs";
      for (fs::directory_iterator it(prefabs, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.insert(it->path().string());
    }
  return {files.begin(), files.end()};
}

bool WriteFloatsShort(const std::vector<std::string>& files) {
  bool ok = true;
  for (const std::string& file : files) {
    std::string text, error;
    if (!eng::ReadTextFile(file, text, error)) {
      std::fprintf(stderr, "samosa: %s\n", error.c_str());
      ok = false;
      continue;
    }
    const JsonScan scan(text);
    if (scan.LongNumbers().empty()) continue;
    // Beside it, then renamed over it: a failed write leaves the file as it was.
    const std::string temp = file + ".short";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out << scan.Shortened();
      out.flush();
      if (!out) {
        std::fprintf(stderr, "samosa: cannot write %s\n", temp.c_str());
        std::remove(temp.c_str());
        ok = false;
        continue;
      }
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
      std::fprintf(stderr, "samosa: cannot replace %s\n", file.c_str());
      std::remove(temp.c_str());
      ok = false;
      continue;
    }
    std::printf("%s: %zu number(s) written short\n", file.c_str(), scan.LongNumbers().size());
  }
  return ok;
}

std::vector<std::string> CheckAll(eng::Engine& engine, const std::string& settingsFile,
                                  std::vector<std::string>* warnings) {
  std::vector<std::string> errors = engine.scenes.Prefabs().Errors();
  ScanText(SceneDataFiles(engine.scenes), errors, warnings);
  std::map<std::string, std::set<std::string>> leadsTo;
  bool allBuilt = true;
  for (const std::string& name : engine.scenes.SceneNames()) {
    std::string error;
    const std::string text = engine.scenes.SceneText(name, error);
    if (!error.empty()) {
      errors.push_back(error);
      allBuilt = false;
      continue;
    }
    const std::string* file = engine.scenes.SceneFile(name);
    const std::string where = file ? *file : name;
    // Built and dropped without waking any component.
    eng::SceneBuild build = eng::BuildScene(name, text, where, engine.assets, &engine.scenes.Prefabs());
    errors.insert(errors.end(), build.errors.begin(), build.errors.end());
    errors.insert(errors.end(), build.warnings.begin(), build.warnings.end());
    if (!build.errors.empty()) {
      allBuilt = false;
      continue;
    }
    Json j;
    std::string ignored;  // the build above has parsed it already
    eng::ParseJson(text, j, ignored);
    std::vector<std::string> reported;  // the build above has reported these already
    eng::ExpandPrefabs(j, engine.scenes.Prefabs(), where, reported);
    SceneNames(engine.scenes, where, errors, leadsTo[name]).Objects(j["objects"], "");
  }
  // Ways in and out are judged on the whole game only: a broken scene hides its buttons.
  if (allBuilt) CheckWays(engine.scenes, leadsTo, errors);
  if (!settingsFile.empty()) {
    eng::Settings settings;
    const auto bad = eng::LoadSettings(settingsFile, settings);
    errors.insert(errors.end(), bad.begin(), bad.end());
  }
  return errors;
}

}  // namespace app
