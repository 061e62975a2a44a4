#pragma once
// Packs finished sprites onto texture pages and writes atlas0.png, atlas1.png, ... and
// atlas.json into a directory.
#include <string>
#include <vector>

#include "content/SpriteImage.h"

namespace content {

inline constexpr int kAtlasPage = 2048;  // every GPU the game targets takes this size
inline constexpr int kAtlasPadding = 2;

/// Sprites of a lower `group` come first, on pages of their own. False if a page could not
/// be written.
bool WriteAtlas(const std::vector<SpriteImage>& sprites, const std::string& dir);

}  // namespace content
