#pragma once
// Reads a scene file (JSON) into a scene: objects with name, id, tag, active flag,
// transform, components with their fields, and nested children.
//
//   {"objects": [{"name": "Bowl", "id": "bowl", "tag": "", "active": true,
//                 "position": [0, -1, 0], "rotation": 0, "scale": 1,
//                 "components": [{"type": "Image", "sprite": "bowl"}],
//                 "children": [...]}]}
//
// "position" is local; "rotation" is degrees about z or [x, y, z] Euler degrees; "scale"
// is a number or [x, y, z]. References are "@id". Errors name the file, the object path
// and the field; a syntax error names the line and column.
//
// Limits: objects nest at most kMaxObjectDepth deep; every number is finite and within
// +-1e6 unless its field sets a narrower range (Reflection.h); a field's value nests at
// most 16 lists or objects deep.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace eng {

class Assets;
class Component;
class PrefabLibrary;

/// Objects nest at most this deep ("children" of "children" ...): a root is at depth 1.
constexpr int kMaxObjectDepth = 64;

struct SceneBuild {
  std::unique_ptr<Scene> scene;
  std::vector<Component*> components;  // in file order, for Awake
  std::vector<std::string> errors;
  /// Authoring mistakes that still leave a playable scene (a kept component pointing at
  /// objects that do not survive loads): logged when the scene loads, errors for --check.
  std::vector<std::string> warnings;
};

/// Parses JSON text; false with `error` saying where it breaks ("syntax error at line 3,
/// column 7: ...").
bool ParseJson(const std::string& text, nlohmann::json& out, std::string& error);

/// Builds the scene `name` from JSON `text`; `file` is used in error messages. Prefab
/// placements are expanded from `prefabs` first (platform/core/Prefab.h). No component hook runs
/// here, and no fault in the text escapes as an exception.
SceneBuild BuildScene(const std::string& name, const std::string& text, const std::string& file,
                      const Assets& assets, const PrefabLibrary* prefabs = nullptr);

}  // namespace eng
