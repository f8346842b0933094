// What every screen may ask of the platform it runs on: the window caption and which kind of
// machine this is.
#pragma once
#include <string>

bool scr_is_switch_os();
bool onSteamDeck();
bool scr_is_valid_mic_platform();
void scr_windowcaption(const std::string& text = "");
