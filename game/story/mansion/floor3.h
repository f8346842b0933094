// The mansion's third-floor hall: two doorways along the top wall, each behind a bookcase,
// the floor signs once the way up is known, and the exit shut while Zunka is away. Once in
// the story the rival waits here, opens the passage behind the right bookcase and takes
// Zunka with him.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_ROOM_MANSION_3F_FIELDS(X) \
    X(bool, ulwick_exit, false)             \
    X(bool, zunka_exit, false)              \
    X(double, ulwick_shadow, 0)             \
    X(double, zunka_shadow, 0)              \
    X(bool, hide_entrance, false)           \
    X(double, door, eng::noone)             \
    X(double, door_left, eng::noone)        \
    X(double, bookcase, eng::noone)         \
    X(double, bookcase_left, eng::noone)    \
    X(double, ulwick_prop, eng::noone)      \
    X(double, ulwick_actor, eng::noone)     \
    X(double, vrell_x, 0)                   \
    X(double, vrell_y, 0)

class obj_ch2_room_mansion_3f : public story_scene {
    VEL_OBJECT(obj_ch2_room_mansion_3f, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_mansion_3f, OBJ_CH2_ROOM_MANSION_3F_FIELDS)
    void create() override;
    void step() override;

private:
    void furnish();
    void close_exit();
    void queue_scene();
    void fade(double actor, double& shadow);
};
