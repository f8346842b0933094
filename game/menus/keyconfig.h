// The binding rule the CONFIG page applies to the per-slot key-binding file.
#pragma once
#include <array>

// Binds input slot `row` (0-6) of the keyboard to `key`: a function that already held the key
// takes the row's old key in exchange, and the alternates 7-9 follow.
void keyconfig_bind_key(double row, double key);
// The same for a gamepad button; the left trigger stops counting as an extra confirm.
void keyconfig_bind_button(double row, double button);
// Reading the file back: scr_load_keyconfig (game/core/input.h).
