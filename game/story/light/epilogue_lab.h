// The first morning back: Vrell and Zunka wake in the library's computer lab, where Ivrana and
// Ulwick have fallen asleep over their books. The sleepers wake and go (on the alternate
// route Ulwick sleeps on), Zunka has her say, and Vrell leaves the lab for the library.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE28B_FIELDS(X)          \
    X(bool, show_border, false)             \
    X(double, ulwick_npc, eng::noone)       \
    X(double, whiteall, eng::noone)         \
    X(double, blackall, eng::noone)         \
    X(double, desk_marker, eng::noone)      \
    X(double, standing, 0)                  \
    X(bool, vrell_leave, false)             \
    X(bool, zunka_mad, false)               \
    X(double, zunka_mad_timer, 0)           \
    X(double, bo_iv_actor, eng::noone)      \
    X(double, bo_ul_actor, eng::noone)

class obj_ch2_scene28b : public story_scene {
    VEL_OBJECT(obj_ch2_scene28b, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene28b, OBJ_CH2_SCENE28B_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;

private:
    void wake_up();
    void queue_normal();
    void queue_alternate();
    void queue_tail();
    void depth_rule();
};
