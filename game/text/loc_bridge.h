// The localised-text lookup this area uses for its own shown strings (the text layer's
// stringsetloc: the inline English text, or the language table's text for the key).
#pragma once
#include <string>

#include "game/text/msg.h"

inline std::string core_loc(std::string_view text, std::string_view key) {
    return stringsetloc(text, key);
}
