#pragma once
// PNG files through SDL2_image.
#include <string>

#include "content/Image.h"

namespace content {

/// Writes the image as an 8-bit RGBA PNG; false (with SDL's error printed) on failure.
bool SavePng(const Image& img, const std::string& path);

}  // namespace content
