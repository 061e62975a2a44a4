#pragma once
// A finished sprite on its way into the atlas.
#include <string>

#include "content/Image.h"

namespace content {

struct SpriteImage {
  std::string name;
  Image image;
  float pivotX = 0.5f, pivotY = 0.5f;  // fractions from the left and from the bottom
  int ppu = 100;                       // pixels per world unit
  int group = 0;                       // lower groups fill pages of their own before higher ones
};

}  // namespace content
