// PNG in and out for sprites, surfaces and screenshots (straight 0xAARRGGBB pixels).
#pragma once
#include <string>

#include "engine/assets/sprite.h"

namespace eng {

// false when the file is missing or not an image; `out` is left empty then.
bool load_png(const std::string& path, Image& out);
// false when the file could not be written.
bool write_png(const Image& im, const std::string& path);

}  // namespace eng
