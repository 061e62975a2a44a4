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

struct SceneBuild {
  std::unique_ptr<Scene> scene;
  std::vector<Component*> components;  // in file order, for Awake
  std::vector<std::string> errors;
  /// Authoring mistakes that still leave a playable scene (a kept component pointing at
  /// objects that do not survive loads): logged when the scene loads, errors for --check.
  std::vector<std::string> warnings;
};

/// Builds the scene `name` from JSON `text`; `file` is used in error messages. No component
/// hook runs here.
SceneBuild BuildScene(const std::string& name, const std::string& text, const std::string& file,
                      const Assets& assets);

}  // namespace eng
