// The development title screen: a three-entry menu, a sprite viewer, and a list of the
// developer rooms and tools. Only the debug_title launch parameter leads here.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

#define OBJ_TITLE_PLACEHOLDER_FIELDS(X)  \
    X(double, choice_index, 0)           \
    X(double, specialmode, 0)            \
    X(double, n, 0)                      \
    X(double, auto_, 1)                  \
    X(double, autotimer, 0)              \
    X(double, list_index, 0)             \
    X(double, room_pick, -1)             \
    X(std::string, shown_entry, "")

class obj_title_placeholder : public eng::Instance {
    VEL_OBJECT(obj_title_placeholder, eng::Instance)
public:
    VEL_FIELDS(obj_title_placeholder, OBJ_TITLE_PLACEHOLDER_FIELDS)
    std::array<std::string, 3> choice;
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;

    // The entries of the developer list (key L), in order.
    static int list_count();
    static const char* list_label(int i);
    // What the list's entry does when confirmed.
    void list_confirm(int i);
    // The developer list's room picker: the next enterable room after `from` (dir +1/-1).
    static int next_enterable_room(int from, int dir);

private:
    void perform(int entry);
    void draw_menu();
    void draw_viewer();
    void draw_list();
};

// Carries one tool into the title's room and stays there, so a restart of that room brings the
// tool back instead of the title; it goes as soon as another room is entered.
#define OBJ_DEVTOOLS_PLACER_FIELDS(X)  \
    X(std::string, tool, "")           \
    X(double, tool_x, 320)             \
    X(double, tool_y, 200)             \
    X(double, home, -1)

class obj_devtools_placer : public eng::Instance {
    VEL_OBJECT(obj_devtools_placer, eng::Instance)
public:
    VEL_FIELDS(obj_devtools_placer, OBJ_DEVTOOLS_PLACER_FIELDS)
    void create() override;
    void room_start() override;
    void draw() override {}
    // Puts `tool` in place of the title at once.
    void place();
};

// The name of the screenshot the viewer writes ("sprite_remove_40.PNG").
std::string title_viewer_shot_name(bool translate, double n);
