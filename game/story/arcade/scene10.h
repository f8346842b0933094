// The arcade challenge in the cyber field: the Queen sends Ivrana away, has a giant arcade
// machine served on a platter and dares the party to beat her at it. The party waits between
// forcefields (story 33) until the protagonist uses the machine; then Akwen becomes a stool,
// Zunka climbs onto the protagonist's shoulders (story 54) and the boxing game runs inside the
// machine. Won, the machine blows up, the Queen offers her choice and flies off (story 55).
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE10_FIELDS(X)   \
    X(double, morphDone, 0)         \
    X(double, time, 0)              \
    X(double, lerpValue, 0)         \
    X(double, lerpValue2, 0)        \
    X(double, specialDraw, 0)       \
    X(double, glowValue, 0)         \
    X(double, specialTimer, 0)      \
    X(double, explosiontimer, 0)    \
    X(bool, pause_music, false)     \
    X(double, vr_x_save, 0)         \
    X(double, vr_y_save, 0)         \
    X(double, zu_x_save, 0)         \
    X(double, zu_y_save, 0)         \
    X(double, ak_x_save, 0)         \
    X(double, ak_y_save, 0)         \
    X(double, qu_actor, -4)         \
    X(double, ar_actor, -4)         \
    X(double, pb_actor, -4)         \
    X(double, pt_actor, -4)         \
    X(double, sw_actor, -4)         \
    X(double, ar_npc, -4)           \
    X(double, pb_marker, -4)        \
    X(double, zu_npc, -4)           \
    X(double, ak_npc, -4)           \
    X(double, qu_npc, -4)           \
    X(double, forcefield_left, -4)  \
    X(double, forcefield_right, -4) \
    X(double, animeBG, -4)          \
    X(double, explosion_marker, -4) \
    X(double, mydialoguer, -4)

class obj_ch2_scene10 : public story_scene {
    VEL_OBJECT(obj_ch2_scene10, story_scene)
public:
    obj_ch2_scene10();
    VEL_FIELDS(obj_ch2_scene10, OBJ_CH2_SCENE10_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void after_state();
    void queue_first_part();
    void spring_step();
    void hand_over();
    void close_room();
    void queue_second_part();
    void second_part_waits();
    void start_game();
    void queue_third_part();
    void third_part_waits();
    void queue_fourth_part();
    void finish();
};

// The elastic ease-out the machine's spring follows: b + c at t = d exactly.
double arcade_ease_out_elastic(double t, double b, double c, double d);
