// The captive room: Vrell locked in a capsule, the Queen gloating from the wall monitor and
// Zunka talking through a tube. Nothing moves until the player uses Hoxby from the pocket;
// he orders a silly amount of shovels through the room's computer, it overloads and the
// capsule opens. The display draws what he types on the monitor's screen.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE17B_FIELDS(X)                \
    X(double, hoxbytimer, 0)                      \
    X(double, reminder, 0)                        \
    X(double, hoxbycon, 0)                        \
    X(double, talktimer, 0)                       \
    X(double, talkinterval, 1)                    \
    X(double, talkstart, 0)                       \
    X(bool, hoxbytalking, false)                  \
    X(double, blackall, eng::noone)               \
    X(double, cage_collider, eng::noone)          \
    X(double, cage_collider_bottom, eng::noone)   \
    X(double, cagetop, eng::noone)                \
    X(double, cagebars, eng::noone)               \
    X(double, talktube, eng::noone)               \
    X(double, queen_monitor_frame, eng::noone)    \
    X(double, queen_monitor, eng::noone)          \
    X(bool, hoxby_typing_start, false)            \
    X(bool, hoxby_typing_stop, false)             \
    X(bool, monitor_on, false)                    \
    X(bool, overload, false)                      \
    X(bool, open_capsule, false)

class obj_ch2_scene17b : public story_scene {
    VEL_OBJECT(obj_ch2_scene17b, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene17b, OBJ_CH2_SCENE17B_FIELDS)
    void create() override;
    void step() override;

private:
    void make_props();
    void zunka_tube_actor();
    void queue_greeting();
    void queue_reminder();
    void queue_rescue();
    void waiting();
    void hoxby_calls();
    void relays();
};

#define OBJ_CH2_SCENE17B_HOXBY_TYPE_FIELDS(X) \
    X(bool, monitor_on, false)                \
    X(bool, overload, false)                  \
    X(bool, typing, false)                    \
    X(double, l_amount, 0)                    \
    X(double, type_timer, 0)                  \
    X(double, type_time, 3)                   \
    X(double, x_start_pos, 170)               \
    X(double, y_pos, 80)                      \
    X(double, fade, 0)

class obj_ch2_scene17b_hoxby_type : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene17b_hoxby_type, eng::Instance)
public:
    obj_ch2_scene17b_hoxby_type();
    VEL_FIELDS(obj_ch2_scene17b_hoxby_type, OBJ_CH2_SCENE17B_HOXBY_TYPE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};
