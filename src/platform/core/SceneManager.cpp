/*
 * Holds two scenes, the active one and one that outlasts loads, and replaces the active one with a
 * scene built from JSON text found by name. LoadScene and Destroy only queue their work, which
 * EndOfFrame carries out, destroys before the load. LoadSceneNow skips the queue; both routes meet
 * in DoLoad. Lookups by name and tag read two maps of raw pointers, which IndexName, IndexTag and
 * Forget must keep in step with the objects.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TextFile.h"

namespace eng {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}
SceneManager::~SceneManager() = default;

namespace {

// A name as it can be shown on one log line: control characters become '?'.
std::string Shown(const std::string& name) {
  std::string out = name.substr(0, 80);
  // The cast matters: std::iscntrl is undefined for negative values, which a plain char can hold.
  for (char& c : out)
    if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
  return out;
}

// "; staying in 'Home'", or nothing before the first scene has loaded.
std::string Staying(const std::string& active) { return active.empty() ? "" : "; staying in '" + active + "'"; }

}  // namespace

bool SceneManager::IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

bool SceneManager::OpenIndex(const std::string& dir, std::string& error) {
  const std::string path = dir + "/index.json";
  std::string text;
  if (!ReadTextFile(path, text, error)) return false;
  Json j;
  // ParseJson leaves its message in error; the comma expression puts the path in front, then
  // yields false.
  if (!ParseJson(text, j, error)) return error = path + ": " + error, false;
  if (!j.is_object()) return error = path + ": expected {\"first\": name, \"scenes\": {name: file}}", false;
  if (!j.contains("first") || !j["first"].is_string())
    return error = path + ": field 'first' must be a scene name", false;
  if (!j.contains("scenes") || !j["scenes"].is_object())
    return error = path + ": field 'scenes' must map names to files", false;
  std::unordered_map<std::string, std::string> files;
  for (auto& [name, file] : j["scenes"].items()) {
    // Scene names become screenshot file names and log text: plain names only.
    if (!IsPlainName(name))
      return error =
                 path + ": scene name '" + Shown(name) + "' is not a plain name (1 to 64 letters, digits, '_', '-')",
             false;
    if (!file.is_string()) return error = path + ": scenes." + name + " must be a file name", false;
    const std::string f = file.get<std::string>();
    // Scene files live in the scene folder itself: no paths out of it.
    if (f.empty() || f.find('/') != std::string::npos || f.find("..") != std::string::npos)
      return error = path + ": scenes." + name + " must be a plain file name in the scene folder", false;
    // With dir "data/scenes", "home.json" is kept as "data/scenes/home.json", so later reads need
    // no folder.
    files[name] = dir + "/" + f;
  }
  const std::string first = j["first"].get<std::string>();
  if (!files.count(first))
    return error = path + ": first scene '" + Shown(first) + "' is not listed in 'scenes'", false;
  // Developer scenes: opened only with --scene, so no button needs to lead to them.
  std::vector<std::string> developer;
  if (j.contains("developer")) {
    if (!j["developer"].is_array()) return error = path + ": field 'developer' must list scene names", false;
    for (const Json& d : j["developer"]) {
      // The type test comes first because get<std::string>() throws on any other JSON type.
      if (!d.is_string() || !files.count(d.get<std::string>()))
        return error = path + ": developer scene " +
                       (d.is_string() ? "'" + Shown(d.get<std::string>()) + "'" : d.dump()) +
                       " is not listed in 'scenes'",
               false;
      developer.push_back(d.get<std::string>());
    }
  }
  for (auto& [key, _] : j.items())
    if (key != "first" && key != "scenes" && key != "developer")
      return error = path + ": unknown field '" + Shown(key) + "'", false;
  // Only a sound index replaces what was open before.
  dir_ = dir;
  files_ = std::move(files);
  first_ = first;
  developer_ = std::move(developer);
  // Starts from an empty library, so prefabs from an earlier folder, or added by hand before this
  // call, do not linger.
  prefabs_ = PrefabLibrary();
  prefabs_.OpenDir(dir + "/../prefabs");
  return true;
}

void SceneManager::AddSceneText(const std::string& name, const std::string& json) {
  if (!IsPlainName(name)) {
    Log::Write("Scene name '" + Shown(name) + "' is not a plain name (1 to 64 letters, digits, '_', '-'); left out");
    return;
  }
  texts_[name] = json;
  // The first text registered becomes the first scene unless one is already set; a later
  // successful OpenIndex replaces it.
  if (first_.empty()) first_ = name;
}

std::vector<std::string> SceneManager::SceneNames() const {
  std::vector<std::string> names;
  for (auto& [n, _] : files_) names.push_back(n);
  for (auto& [n, _] : texts_)
    if (!files_.count(n)) names.push_back(n);
  // The maps have no fixed order, so sorting keeps the result the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

bool SceneManager::HasScene(const std::string& name) const { return files_.count(name) || texts_.count(name); }

// The pointer leads into files_ and lasts only until the next successful OpenIndex. A scene known
// only by its text gives nullptr.
const std::string* SceneManager::SceneFile(const std::string& name) const {
  auto it = files_.find(name);
  return it == files_.end() ? nullptr : &it->second;
}

// A registered text wins over a file of the same name. That path leaves error untouched, so a
// caller that detects failure by it, as DoLoad does, must pass it in empty.
std::string SceneManager::SceneText(const std::string& name, std::string& error) const {
  if (auto it = texts_.find(name); it != texts_.end()) return it->second;
  auto it = files_.find(name);
  if (it == files_.end()) return error = "no scene named '" + Shown(name) + "' in the scene index", "";
  std::string text;
  if (!ReadTextFile(it->second, text, error)) return "";
  return text;
}

const std::string& SceneManager::ActiveName() const { return active_->Name(); }

bool SceneManager::CanLoad(const std::string& name) const {
  const std::string staying = Staying(ActiveName());
  // Checked before existence, so the message below can print the name without Shown.
  if (!IsPlainName(name)) {
    Log::Write("Scene name '" + Shown(name) + "' is not a plain name" + staying);
    return false;
  }
  if (!HasScene(name)) {
    Log::Write("Scene '" + name + "' does not exist" + staying);
    return false;
  }
  return true;
}

// A later valid request in the same frame replaces an earlier one; a refused name leaves the
// earlier request pending.
void SceneManager::LoadScene(const std::string& name) {
  if (CanLoad(name)) pending_ = name;
}

// The old scene is freed inside this call, so pointers to its objects are dead once it returns
// true. A load queued by LoadScene stays queued.
bool SceneManager::LoadSceneNow(const std::string& name) { return CanLoad(name) && DoLoad(name); }

// Reading and building come before the old scene is touched, so a false return leaves the active
// scene as it was.
bool SceneManager::DoLoad(const std::string& name) {
  std::string error;
  const std::string text = SceneText(name, error);
  if (!error.empty()) {
    Log::Write("Scene '" + name + "' cannot be loaded: " + error);
    return false;
  }
  const std::string* file = SceneFile(name);
  Engine& engine = Engine::Current();
  SceneBuild build = BuildScene(name, text, file ? *file : name + ".json", engine.assets, &prefabs_);
  for (auto& w : build.warnings) Log::Write(w);
  if (!build.errors.empty()) {
    for (auto& e : build.errors) Log::Write(e);
    Log::Write("Scene '" + name + "' has errors" + Staying(ActiveName()));
    return false;  // the half-built scene is dropped without waking anything
  }
  // The old scene goes first: its components get OnDestroy and its pending calls die.
  std::unique_ptr<Scene> old = std::move(active_);
  // All roots are marked before the first OnDestroy, so a hook that calls Find gets no object of
  // the dying scene.
  for (auto& root : old->Roots()) root->MarkDestroyedRecursive();
  for (auto& root : old->Roots())
    ForEachInTree(root.get(), [](GameObject* o) {
      for (auto& c : o->Components()) c->OnDestroy();
    });
  // Freed before any Awake runs, so new components do not wake beside the old scene's objects.
  old.reset();
  active_ = std::move(build.scene);
  // The scene is already active here, so an Awake can look up objects whose own components wake
  // later.
  for (Component* c : build.components) engine.AwakeComponent(c);
  // Runs after every Awake. A callback must not add to onLoaded, since growing the vector
  // invalidates this loop.
  for (auto& fn : onLoaded) fn(name);
  return true;
}

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
  // Only roots can change scene: for Canvas/Table/Cup, passing Cup moves the whole Canvas tree.
  GameObject* root = obj;
  while (root->Parent()) root = root->Parent();
  if (root->GetScene() == persistent_.get() || !root->GetScene()) return;
  std::unique_ptr<GameObject> owned = root->GetScene()->TakeRoot(root);
  if (owned) persistent_->AddRoot(std::move(owned));
}

void SceneManager::Destroy(GameObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  // Marking at once hides the object from Find and makes a second Destroy on it, or on a child,
  // return early.
  obj->MarkDestroyedRecursive();
  toDestroy_.push_back(obj);
}

GameObject* SceneManager::CreateObject(const std::string& name) {
  return active_->AddRoot(std::make_unique<GameObject>(name));
}

void SceneManager::DestroyNow(GameObject* obj) {
  // Hooks run for the whole subtree before anything is freed, so they can still reach their
  // parents and children.
  ForEachInTree(obj, [](GameObject* o) {
    for (auto& c : o->Components()) c->OnDestroy();
  });
  std::unique_ptr<GameObject> owned = obj->DetachFromParent();
  owned.reset();
}

void SceneManager::EndOfFrame() {
  // Destroys first; an object whose ancestor is destroyed in the same frame goes with it.
  while (!toDestroy_.empty()) {
    std::vector<GameObject*> batch;
    // An OnDestroy hook may call Destroy; the swap sends such additions to the next pass instead
    // of the vector being walked.
    batch.swap(toDestroy_);
    for (GameObject* o : batch) {
      // With Cup queued and then its parent Table, Cup is skipped here and goes with Table's tree.
      bool ancestorQueued = false;
      for (GameObject* p = o->Parent(); p; p = p->Parent())
        ancestorQueued |= std::find(batch.begin(), batch.end(), p) != batch.end();
      if (!ancestorQueued) DestroyNow(o);
    }
  }
  if (!pending_.empty()) {
    std::string name;
    // Emptied before loading, so a LoadScene made by an Awake or onLoaded callback waits for the
    // next EndOfFrame instead of being lost.
    name.swap(pending_);
    DoLoad(name);
  }
}

void SceneManager::DestroyAllNow() {
  // The queue holds raw pointers into both scenes, so it is cleared before they are freed. This
  // function calls no OnDestroy itself, and leaves two empty scenes ready for use.
  toDestroy_.clear();
  active_.reset();
  persistent_.reset();
  active_ = std::make_unique<Scene>("");
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

static void Unindex(std::unordered_map<std::string, std::vector<GameObject*>>& map, const std::string& key,
                    GameObject* obj) {
  auto it = map.find(key);
  if (it == map.end()) return;
  auto& v = it->second;
  // The remaining objects keep their order, which decides the one Find returns among equal names.
  v.erase(std::remove(v.begin(), v.end(), obj), v.end());
  if (v.empty()) map.erase(it);
}

void SceneManager::IndexName(GameObject* obj, const std::string& oldName, const std::string& newName) {
  Unindex(byName_, oldName, obj);
  // A renamed object joins the end of its new list, behind those already using that name.
  byName_[newName].push_back(obj);
}

void SceneManager::IndexTag(GameObject* obj, const std::string& oldTag, const std::string& newTag) {
  // Untagged objects stay out of the map, so searching for an empty tag finds nothing.
  if (!oldTag.empty()) Unindex(byTag_, oldTag, obj);
  if (!newTag.empty()) byTag_[newTag].push_back(obj);
}

// Needs the name and tag the object was last indexed under, or a stale pointer stays in the maps.
// Leaving toDestroy_ too keeps EndOfFrame from touching a freed object.
void SceneManager::Forget(GameObject* obj) {
  Unindex(byName_, obj->Name(), obj);
  if (!obj->Tag().empty()) Unindex(byTag_, obj->Tag(), obj);
  std::erase(toDestroy_, obj);
}

// An object still being built has no scene yet, so lookups pass over it.
static bool Alive(const GameObject* o) { return o->GetScene() && !o->IsDestroyed() && o->ActiveInHierarchy(); }

GameObject* SceneManager::Find(const std::string& name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (Alive(o)) return o;
  return nullptr;
}

GameObject* SceneManager::FindPath(const std::string& path) const {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) {
    if (GameObject* o = Find(path)) return o;
  }
  // For "Canvas/Table/2" the head is "Canvas" and the rest "Table/2". Without a slash, substr
  // keeps the whole text, so a bare name that Find missed can still match an inactive root.
  const std::string head = path.substr(0, slash);
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& r : s->Roots())
      if (r->Name() == head && !r->IsDestroyed()) {
        if (slash == std::string::npos) return r.get();
        // A miss does not end the search, as another root of the same name may hold the rest of
        // the path.
        if (GameObject* o = r->FindPath(path.substr(slash + 1))) return o;
      }
  return nullptr;
}

GameObject* SceneManager::FindWithTag(const std::string& tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (Alive(o)) return o;
  return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(const std::string& tag) const {
  // The result is a separate list, so a caller may retag or destroy objects while walking it.
  std::vector<GameObject*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (GameObject* o : it->second)
    if (Alive(o)) out.push_back(o);
  return out;
}

Component* SceneManager::FindObjectOfType(const TypeInfo& type) const { return Engine::Current().FindComponent(type); }

// The callback must not add or remove roots, since this walks the live lists; Destroy is fine
// because it only queues.
void SceneManager::ForEachObject(const std::function<void(GameObject*)>& fn) const {
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& r : s->Roots()) ForEachInTree(r.get(), fn);
}

}  // namespace eng
