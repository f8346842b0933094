// Checks that names used in code resolve through the sprite catalogue.
#pragma once
#include <string>
#include <vector>

namespace eng {

// The names among `names` that the sprite catalogue does not know, in the given order.
std::vector<std::string> uncatalogued_sprites(const std::vector<std::string>& names);
// Every distinct `spr_` identifier in the .h/.cpp files under `dir` (sorted); names ending in
// "_" are prefixes glued to something at run time and are left out. Empty if dir is missing.
std::vector<std::string> scan_sprite_names(const std::string& dir);

}  // namespace eng
