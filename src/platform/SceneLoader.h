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
// and the field.
#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"

namespace eng {

class Assets;
class Component;
class PrefabLibrary;

struct SceneBuild {
  std::unique_ptr<Scene> scene;
  std::vector<Component*> components;  // in file order, for Awake
  std::vector<std::string> errors;
};

/// Builds the scene `name` from JSON `text`; `file` is used in error messages. Prefab
/// placements are expanded from `prefabs` first (platform/Prefab.h). No component hook
/// runs here.
SceneBuild BuildScene(const std::string& name, const std::string& text, const std::string& file,
                      const Assets& assets, const PrefabLibrary* prefabs = nullptr);

}  // namespace eng
