#pragma once
// Scenes by name: the index of scene files, the active scene, objects that survive scene
// loads, end-of-frame destroys and loads, and finding objects by name and tag.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"

namespace eng {

class Assets;
struct TypeInfo;

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  /// Scene names are plain: 1 to 64 letters, digits, '_' and '-' (they name screenshot files).
  static bool IsPlainName(const std::string& name);
  /// Reads the scene index (`dir`/index.json: {"first": name, "scenes": {name: file}}) and
  /// the prefabs beside the scene folder (`dir`/../prefabs); false with `error` naming the
  /// file and the entry on any fault of the index.
  bool OpenIndex(const std::string& dir, std::string& error);
  /// The prefabs that scenes place (tests add theirs with AddText).
  PrefabLibrary& Prefabs() { return prefabs_; }
  const PrefabLibrary& Prefabs() const { return prefabs_; }
  /// Registers a scene from JSON text under `name` (tests and tools); a name that is not
  /// plain is logged and left out.
  void AddSceneText(const std::string& name, const std::string& json);
  const std::string& FirstScene() const { return first_; }
  /// Scenes for the developer (the index's "developer" list), opened only with --scene.
  const std::vector<std::string>& DeveloperScenes() const { return developer_; }
  std::vector<std::string> SceneNames() const;
  bool HasScene(const std::string& name) const;

  /// Asks for `name` to replace the active scene at the end of this frame. An unknown or
  /// malformed name is logged and the game stays where it is.
  void LoadScene(const std::string& name);
  /// Loads at once, outside the frame (start-up, tests).
  bool LoadSceneNow(const std::string& name);
  /// The active scene (never null after the first load).
  Scene* Active() const { return active_.get(); }
  const std::string& ActiveName() const;
  Scene* Persistent() const { return persistent_.get(); }
  /// Called after every completed load with the scene name.
  std::vector<std::function<void(const std::string&)>> onLoaded;

  /// Moves the object's root into the scene that survives loads.
  void DontDestroyOnLoad(GameObject* obj);
  /// Destroys the object (and its subtree) at the end of this frame.
  void Destroy(GameObject* obj);
  /// Creates an empty root object in the active scene.
  GameObject* CreateObject(const std::string& name);

  /// First object with this name that is active in the hierarchy, or nullptr.
  GameObject* Find(const std::string& name) const;
  /// Object by hierarchy path ("Canvas/Table/2") in the loaded scenes, active or not; a bare
  /// name falls back to Find.
  GameObject* FindPath(const std::string& path) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  /// The first component of this type in the loaded scenes (active objects first).
  Component* FindObjectOfType(const TypeInfo& type) const;
  /// The same for a registered class T (classes derived from T count when they declare it
  /// as their base); cheap enough to call on every drag event.
  template <class T>
  T* FindObjectOfType() const {
    return static_cast<T*>(FindObjectOfType(T::StaticType()));
  }
  /// Every object of the loaded scenes, active scene first, in hierarchy order.
  void ForEachObject(const std::function<void(GameObject*)>& fn) const;

  /// Scene file path by name, or nullptr (for --check).
  const std::string* SceneFile(const std::string& name) const;
  /// The scene's JSON text; "" with `error` set when the name is unknown or its file is not
  /// a regular file of at most 4 MiB.
  std::string SceneText(const std::string& name, std::string& error) const;

  // ---- engine side ----
  void EndOfFrame();  // destroys, then a pending load
  bool HasPendingLoad() const { return !pending_.empty(); }
  void IndexName(GameObject* obj, const std::string& oldName, const std::string& newName);
  void IndexTag(GameObject* obj, const std::string& oldTag, const std::string& newTag);
  void Forget(GameObject* obj);
  void DestroyAllNow();

 private:
  bool DoLoad(const std::string& name);
  /// Whether `name` can be loaded; logs why not, staying in the active scene.
  bool CanLoad(const std::string& name) const;
  void DestroyNow(GameObject* obj);

  std::string dir_;
  std::string first_;
  std::vector<std::string> developer_;
  std::unordered_map<std::string, std::string> files_;  // name -> file path
  std::unordered_map<std::string, std::string> texts_;  // name -> JSON text (tests)
  PrefabLibrary prefabs_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pending_;
  std::vector<GameObject*> toDestroy_;
  std::unordered_map<std::string, std::vector<GameObject*>> byName_;
  std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
};

}  // namespace eng
