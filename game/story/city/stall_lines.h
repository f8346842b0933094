// Small queue phrases the city's last scenes share: one box of one speaker, and turning an
// actor.
#pragma once
#include <string>

#include "game/cutscene/scenes.h"

namespace city_lines {

// One box of one speaker: face letter, then the line.
inline void line(const char* who, const char* face, const std::string& text, const std::string& key) {
    c_speaker(who);
    c_msgsetloc(0, std::string("\\E") + face + text + "/%", key);
    c_talk_wait();
}

inline void sel_face(double slot, const char* dir) {
    c_sel(slot);
    c_facing(dir);
}

}  // namespace city_lines
