// The per-slot key-binding file "keyconfig_" + slot + ".ini": the binding rule the CONFIG
// page applies, and the reader a slot load uses.
#pragma once
#include <array>

// Binds input slot `row` (0-6) of the keyboard to `key`: a function that already held the key
// takes the row's old key in exchange, and the alternates 7-9 follow.
void keyconfig_bind_key(double row, double key);
// The same for a gamepad button; the left trigger stops counting as an extra confirm.
void keyconfig_bind_button(double row, double button);
// Reads the slot's file over the current bindings. A file whose keyboard functions would
// share a key (a damaged file) leaves the defaults in place. False when no file was read.
bool scr_load_keyconfig(double slot);
