// The localised-text lookups this area needs, reached by name; until the text layer is
// linked they fall back to the English text given inline.
#pragma once
#include <string>

[[gnu::weak]] std::string stringsetloc(const std::string& text, const std::string& key);

inline std::string core_loc(const std::string& text, const std::string& key) {
    if (&stringsetloc) return stringsetloc(text, key);
    return text;
}
