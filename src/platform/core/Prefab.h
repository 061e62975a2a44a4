#pragma once
// Prefabs: objects that several scenes share (the settings popup, the back and next
// buttons, the loader bar, ...), written once in assets/prefabs/NAME.json and placed by
// name in a scene's object lists. Placements are expanded into plain scene JSON before the
// scene is built, so the loader and --check see ordinary objects.
//
// A prefab file holds one root object in the scene-file format:
//   {"object": {"name": "NextBtn", "id": "btn", "active": false, "components": [...],
//               "children": [...]}}
// Inside it, "@id" names the prefab's own objects; an "@id" that the prefab does not define
// is left for the scene to resolve (e.g. "@flow", the scene's SwitchScene).
//
// A placement stands wherever an object may stand:
//   {"prefab": "NextButton", "id": "next", "position": [7.9, -4, 0],
//    "overrides": {"btn": {"active": true, "Button": {"onClick/1/arg": "Frying"}}}}
// - "id" names the placed root in the scene: its ids become local to the placement, the
//   root's own id becomes "next" and every other id x becomes "next/x" (so the scene can
//   point at "@next/bar"). Without an id the placement gets a hidden one of its own.
// - "name", "tag", "active", "position", "rotation" and "scale" replace the root's.
// - "overrides" maps ids as written in the prefab to patches of that object: the object
//   keys above, and per component type a map of fields, where "field/1/arg" reaches into
//   a list or object already there. "addComponents": [...] gives that object components
//   of its own at this placement, after the prefab's (the one placement where the plate
//   pops in gets an Animator the others lack). Override values are scene data: their
//   "@id"s name the scene's objects.
// Prefabs may place prefabs, among their objects or as their root: a root that is itself a
// placement ({"object": {"prefab": "NextButton", "id": "btn", "overrides": {...}}}) makes a
// variant of another prefab. A prefab that places itself, too deep a nesting (of prefabs, or
// of objects past kMaxObjectDepth) or a scene that grows past kMaxExpandedObjects or
// kMaxExpandedBytes is an error. Errors inside a placed prefab name the prefab's file.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {

class PrefabLibrary {
 public:
  using Json = nlohmann::json;
  /// Objects a scene may hold once its placements are expanded.
  static constexpr int kMaxExpandedObjects = 20000;
  /// Bytes of prefab files a scene may place in all, each placement counted (4 MiB).
  static constexpr size_t kMaxExpandedBytes = 4u << 20;
  static constexpr int kMaxDepth = 8;

  // Out of line: the JSON values are only complete in Prefab.cpp.
  PrefabLibrary();
  ~PrefabLibrary();
  PrefabLibrary(const PrefabLibrary&);
  PrefabLibrary& operator=(const PrefabLibrary&);
  PrefabLibrary(PrefabLibrary&&) noexcept;
  PrefabLibrary& operator=(PrefabLibrary&&) noexcept;

  /// Reads every NAME.json in `dir`; a folder that does not exist holds no prefabs. Files
  /// that cannot be read or are not prefabs are kept out and listed in Errors().
  void OpenDir(const std::string& dir);
  /// Registers a prefab from JSON text under `name` (tests, tools); false with an Errors()
  /// entry when it is not a prefab.
  bool AddText(const std::string& name, const std::string& json, const std::string& file = "");
  /// The prefab's root object, or nullptr.
  const Json* Find(const std::string& name) const;
  std::vector<std::string> Names() const;
  /// The file the prefab was read from ("NAME.json" for one added as text).
  const std::string& FileOf(const std::string& name) const;
  /// The size of the prefab's file in bytes.
  size_t BytesOf(const std::string& name) const;
  /// Every prefab file that was refused, with its reason.
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  std::map<std::string, Json> roots_;
  std::map<std::string, std::string> files_;
  std::map<std::string, size_t> bytes_;
  std::vector<std::string> errors_;
};

/// Replaces every placement in the scene's object lists ("objects" and each object's
/// "children") with the expanded prefab. Errors are appended as "FILE: PATH: message";
/// returns false when there were any.
bool ExpandPrefabs(nlohmann::json& scene, const PrefabLibrary& prefabs, const std::string& file,
                   std::vector<std::string>& errors);

}  // namespace eng
