// The system's language as the localisation layer sees it; tests can stand in for the
// machine's setting.
#pragma once
#include <string>

std::string lang_system_language();
// "" goes back to the platform's answer.
void lang_set_system_language(const std::string& code);
