#pragma once
// Writes the scene tree as JSON: per object its path, name, tag, active flags, world
// position, local scale, group alpha and interactable, and image sprite, colour and fill.
#include <string>

namespace eng {
class Engine;
}

namespace app {

/// Returns the dump of the loaded scenes (active scene first, then the persistent one).
std::string DumpScenes(eng::Engine& engine);

}  // namespace app
