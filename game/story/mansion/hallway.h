// The guest hallway outside the captive rooms: Vrell meets Zunka, Hoxby turns pale with the
// cold and collapses, Zunka's heal is too weak so she carries him, and Ulwick comes out of
// his room to join them. Later visits find two butlers on guard.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE18_FIELDS(X)             \
    X(double, hoxbyfade, 0)                   \
    X(double, fadetimer, 0)                   \
    X(bool, zunka_heal, false)                \
    X(double, heal_beam, -1)                  \
    X(bool, heal_beam_made, false)            \
    X(bool, ulwick_door_open, false)          \
    X(bool, ulwick_door_close, false)         \
    X(double, hx, -1)                         \
    X(double, hx_actor, eng::noone)

class obj_ch2_scene18 : public story_scene {
    VEL_OBJECT(obj_ch2_scene18, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene18, OBJ_CH2_SCENE18_FIELDS)
    void create() override;
    void step() override;

    // Hoxby's palette position on frame `t` of his colour change (t from 1).
    static double pale_at(double fade, double t, double previous);

private:
    void queue_first();
    void queue_second();
    void queue_third();
    void queue_last();
    void beam_step();
    void set_ulwick_door(double type);
};
