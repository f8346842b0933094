// Button prompts: key names by key code, prompt text for a logical slot, button images.
#pragma once
#include <string>

void scr_ascii_input_names();
std::string scr_get_input_name(double slot);
// control: a gamepad button number (is_text false) or a glyph-markup letter (is_text true).
double scr_getbuttonsprite(double control, bool is_text);
double scr_getbuttonsprite(const std::string& letter, bool is_text);
