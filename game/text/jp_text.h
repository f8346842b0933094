// Japanese input helpers: the name-entry grids and the kana/width normalisation of names.
#pragma once
#include <string>

#include "engine/core/instance.h"

std::string string_to_hiragana(const std::string& text);
std::string string_to_ascii_from_full_width(const std::string& text);
// Rebuilds the calling name-entry instance's grid from its LANGSUBTYPE.
void scr_trel_name_input_setup(eng::Instance& self);
