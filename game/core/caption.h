// What every screen may ask of the start-up: the window caption and whether this is a
// Switch. Defined with the start-up; declared here so areas below it can call them.
#pragma once
#include <string>

bool scr_is_switch_os();
void scr_windowcaption(const std::string& text);
