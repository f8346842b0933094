// The ball-throwing stall: Ivrana hides from the Queen, the Queen wins a plush and leaves it
// with Vrell, Zunka and Akwen find Vrell again, and the player decides who gets the plush and
// whether Ivrana is a friend. The story reaches 95 and Ivrana walks at the back of the line.
#pragma once
#include <array>

#include "game/story/scene_frame.h"

#define OBJ_CH2_CITY07_FIELDS(X)                 \
    X(double, tentback, eng::noone)              \
    X(double, tent, eng::noone)                  \
    X((std::array<double, 9>), bottle, {})       \
    X(double, jp, 0)                             \
    X(bool, ulwickgift, false)                   \
    X(bool, explore, false)                      \
    X(double, wrongexit, 0)                      \
    X(bool, havetrotter, false)                  \
    X(double, qu, 5)                             \
    X(double, qu_actor, eng::noone)              \
    X(double, gi, 8)                             \
    X(double, gi_actor, eng::noone)              \
    X(double, boxhead, eng::noone)               \
    X(double, akwen_ball, eng::noone)            \
    X(double, glimtrotter, eng::noone)           \
    X(bool, hit_bottles, false)                  \
    X(double, hit_timer, 0)                      \
    X(double, explosion, eng::noone)             \
    X(bool, zunka_heal, false)                   \
    X(double, heal_beam, -1)                     \
    X(bool, heal_effect, false)                  \
    X(bool, box_remove_effect, false)            \
    X(double, box_remove_timer, 0)               \
    X(double, box_puff, eng::noone)              \
    X(bool, present_transform, false)            \
    X(double, answer_view_x, 0)

class obj_ch2_city07 : public story_scene {
    VEL_OBJECT(obj_ch2_city07, story_scene)
public:
    VEL_FIELDS(obj_ch2_city07, OBJ_CH2_CITY07_FIELDS)
    void create() override;
    void step() override;

private:
    void trigger();
    void opening();
    void effects();
    void exit_guard();
    void gift_akwen();
    void gift_zunka();
    void gift_ivrana();
    void gift_ulwick();
    void regroup(double ivrana_walk);
    void reveal();
    void truce(bool holds);
    void lineup();
    void joiners();
    void finish();
};
