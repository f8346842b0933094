// The localisation key of a scene's or an enemy's numbered line, "<prefix><n>_0", made on the
// stack: enemies pick their lines every turn, and a key string of that length would ask the
// heap each time.
#pragma once
#include <cstdio>
#include <string_view>

namespace txt {

struct LineKey {
    char text[120];
    int size = 0;
    operator std::string_view() const { return {text, size_t(size)}; }
};

inline LineKey line_key(std::string_view prefix, int n) {
    LineKey k;
    const int w = std::snprintf(k.text, sizeof k.text, "%.*s%d_0", int(prefix.size()), prefix.data(), n);
    k.size = w < 0 ? 0 : w < int(sizeof k.text) ? w : int(sizeof k.text) - 1;
    return k;
}

}  // namespace txt
