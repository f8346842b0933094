// Chapter switching (to another chapter or back to the launcher's chapter select), its
// loading screen, and the check and joke screen for a saved room this chapter does not know.
#pragma once
#include <functional>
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

#define OBJ_SCREEN_LOADING_FIELDS(X)      \
    X(double, _target_chapter, -1)        \
    X(bool, _init, false)                 \
    X(std::string, _initialize_text, "")  \
    X(double, _y_offset, -16)             \
    X(double, _font, -1)

class obj_screen_loading : public eng::Instance {
    VEL_OBJECT(obj_screen_loading, eng::Instance)
public:
    VEL_FIELDS(obj_screen_loading, OBJ_SCREEN_LOADING_FIELDS)
    std::function<void(double)> _callback;

    void create() override;
    void alarm_event(int n) override;
    void draw() override;
    void show_loading_screen(double chapter, std::function<void(double)> callback);
};

#define OBJ_DOGCHECK2_FIELDS(X)     \
    X(double, maindog, eng::noone)

class obj_dogcheck2 : public eng::Instance {
    VEL_OBJECT(obj_dogcheck2, eng::Instance)
public:
    VEL_FIELDS(obj_dogcheck2, OBJ_DOGCHECK2_FIELDS)
    void create() override;
    void draw() override;

private:
    void wave(int low, int high, double x, double dir);
};

// The name of the room the game is in ("" before the first room).
std::string current_room_name();
