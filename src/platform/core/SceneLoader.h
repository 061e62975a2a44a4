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
// Limits: the text nests at most kMaxJsonDepth lists or objects deep (checked before it is
// parsed, platform/core/JsonText.h); objects nest at most kMaxObjectDepth deep; every number is
// finite and within +-1e6 unless its field sets a narrower range (Reflection.h); a field's
// value nests at most 16 lists or objects deep. Error lines are cut to Log::kMaxLineChars,
// and those of an object placed from a prefab name the prefab's file.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/JsonText.h"
#include "platform/core/Scene.h"

namespace eng {

class Assets;
class Component;
class PrefabLibrary;

/// The key with which the prefab expander marks an object placed from a prefab: its value is
/// the prefab's file (as JSON binary, which no text can hold), named in that object's errors.
constexpr const char* kPlacedFromKey = "~placedFrom";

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

/// Builds the scene `name` from JSON `text`; `file` is used in error messages. Prefab
/// placements are expanded from `prefabs` first (platform/core/Prefab.h). No component hook runs
/// here, and no fault in the text escapes as an exception.
SceneBuild BuildScene(const std::string& name, const std::string& text, const std::string& file, const Assets& assets,
                      const PrefabLibrary* prefabs = nullptr);

}  // namespace eng
