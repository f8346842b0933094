// Chapter switching (to another chapter or back to the launcher's chapter select) and the
// check for a saved room this chapter does not know. Their screens: game/frontend/chapter_screens.h.
#pragma once
#include <string>

#include "engine/core/instance.h"

// " launcher switch_<user> returning_<chapter>".
std::string get_chapter_switch_parameters();

// Where a switch goes on this platform; `ok` false where the platform cannot switch.
struct chapter_switch_target {
    bool ok = false;
    std::string directory;
    std::string arguments;
};
chapter_switch_target get_chapter_switch_target(double chapter);
// Hands control to `chapter` (0: the chapter select). Does nothing on an unlisted platform.
void scr_chapterswitch(double chapter = 0);

// The platform's program switch. The console stand-ins log it and end this program; the
// last request is kept for tests.
void platform_switch_program(const std::string& directory, const std::string& arguments);
const chapter_switch_target& platform_last_program_switch();
void platform_forget_program_switch();

// True when the loaded slot's room (global.currentroom) is not one of this chapter's rooms.
bool scr_dogcheck();

// The name of the room the game is in ("" before the first room).
std::string current_room_name();
