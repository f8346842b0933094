// The dead-end alley with the dumpster: a salesman bursts out of it, pitches his deal to Vrell,
// fights a battle the scene ends itself, and leaves with one of two speeches: the storefront
// invitation when his final deal was taken, a complaint when he was beaten.
#pragma once
#include <array>

#include "game/story/scene_frame.h"

#define OBJ_CH2_CITY05_FIELDS(X)                  \
    X(bool, shortened, false)                     \
    X(double, dumpster, eng::noone)               \
    X(double, dumpster_nakami, eng::noone)        \
    X(double, du_actor, eng::noone)               \
    X(double, ju_actor, eng::noone)               \
    X(double, next_con, 0)                        \
    X(double, start_x, 0)                         \
    X(double, start_y, 0)                         \
    X(bool, open_dumpster, false)                 \
    X(bool, play_intro, false)                    \
    X(bool, stop_intro, false)                    \
    X(double, stop_timer, 0)                      \
    X((std::array<double, 2>), intro, {-1, -1})

class obj_ch2_city05 : public story_scene {
    VEL_OBJECT(obj_ch2_city05, story_scene)
public:
    VEL_FIELDS(obj_ch2_city05, OBJ_CH2_CITY05_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_lead_in();
    void start_battle();
    void end_battle();
    void queue_parting(bool deal);
    void effects();
    void leave_open_dumpster();
};
