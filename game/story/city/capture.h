// In front of the Queen's mansion the city ends: on the main road the Queen takes Ivrana and
// cages Vrell, Zunka and Ulwick (story 99, then the mansion's captive room); on the other
// route Vrell arrives alone and the two find Vrell before the mansion.
#pragma once
#include <array>

#include "game/story/scene_frame.h"

#define OBJ_CH2_CITY08_FIELDS(X)                \
    X(bool, weird, false)                       \
    X(bool, circle_zoom_start, false)           \
    X(double, circle_zoom, eng::noone)          \
    X(double, circle_zoom_timer, 0)             \
    X(double, qu, 5)                            \
    X(double, qu_actor, eng::noone)             \
    X(double, fl, 7)                            \
    X(double, flame_actor, eng::noone)          \
    X((std::array<double, 4>), capsule, {})     \
    X((std::array<double, 4>), capsule_slot, {}) \
    X(double, start_view_x, 0)                  \
    X(double, akwen_marker, eng::noone)         \
    X(double, zunka_marker, eng::noone)

class obj_ch2_city08 : public story_scene {
    VEL_OBJECT(obj_ch2_city08, story_scene)
public:
    VEL_FIELDS(obj_ch2_city08, OBJ_CH2_CITY08_FIELDS)
    void create() override;
    void step() override;

private:
    void main_road();
    void capture();
    void other_route();
    void iris();
};
