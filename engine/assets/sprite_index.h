// Finding sprites by name: all most drawing code needs of the sprite catalogue. The sprites
// themselves (sizes, frames, masks) are in sprite.h.
#pragma once
#include <string_view>

namespace eng {

// -1 when the name is not catalogued.
int sprite_find(std::string_view name);
int sprite_count();
bool sprite_exists(int index);

}  // namespace eng
