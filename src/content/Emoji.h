#pragma once
// Ingredient and icon sprites taken from the colour emoji font through SDL2_ttf.
#include <string>
#include <vector>

#include "content/SpriteImage.h"

namespace content {

struct EmojiSet {
  std::vector<SpriteImage> sprites;
  std::vector<std::string> missing;  // names with no glyph in the font
};

/// Renders every emoji sprite; throws std::runtime_error if the font cannot be opened.
EmojiSet RenderEmoji(const std::string& fontPath);

}  // namespace content
