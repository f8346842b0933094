// Checks that names used in code resolve through the sprite catalogue.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace eng {

// The names among `names` that the sprite catalogue does not know, in the given order.
std::vector<std::string> uncatalogued_sprites(const std::vector<std::string>& names);
// Every distinct `spr_` identifier in the .h/.cpp files under `dir` (sorted); names ending in
// "_" are prefixes glued to something at run time and are left out. Empty if dir is missing.
std::vector<std::string> scan_sprite_names(const std::string& dir);
// The same names, each with the files that use it (paths relative to `dir`, sorted).
std::map<std::string, std::vector<std::string>> scan_sprite_uses(const std::string& dir);
// A readable list of missing names for a failing check: grouped by area (the first folder of
// the files using a name), one name a line with where it is used, and where each area's
// entries belong (data/sprites.d/<area>.json). Empty when nothing is missing.
std::string describe_uncatalogued(const std::vector<std::string>& missing,
                                  const std::map<std::string, std::vector<std::string>>& uses);

}  // namespace eng
