// What the player may do now: the states of global.interact.
#pragma once

namespace interact {
constexpr double free = 0;          // walking, talking, opening the menu
constexpr double scene = 1;         // a dialogue or a scene holds the player
constexpr double battle_start = 2;  // a battle is being entered
constexpr double door = 3;          // a door is taking the player through
constexpr double sword = 4;         // the sword sequences hold the player
constexpr double field_menu = 5;    // the field menu is open
constexpr double menu_text = 6;     // text opened from the field menu is showing
}  // namespace interact
