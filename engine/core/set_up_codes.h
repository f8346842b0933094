// What the set-up code registries noticed while the game's set-up was registered.
#pragma once
#include <string>
#include <vector>

namespace eng {
// Registrations that named a room, or a room and instance, already registered (the later one
// replaced the earlier), for checking that no set-up code is lost.
const std::vector<std::string>& replaced_set_up_codes();
}  // namespace eng
