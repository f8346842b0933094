// The walk home after the library: Zunka waits outside the library's front door and decides to
// walk Vrell home, and at the house's front door Ylvane comes out and asks her in for pie.
#pragma once
#include "game/story/scene_frame.h"

class obj_ch2_scene29 : public story_scene {
    VEL_OBJECT(obj_ch2_scene29, story_scene)
public:
    void create() override;
    void step() override;
};

#define OBJ_CH2_SCENE30A_FIELDS(X)    \
    X(bool, cantrigger, true)         \
    X(double, ylvanedoor, eng::noone) \
    X(double, housetop, eng::noone)   \
    X(double, yl_actor, eng::noone)

class obj_ch2_scene30a : public story_scene {
    VEL_OBJECT(obj_ch2_scene30a, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene30a, OBJ_CH2_SCENE30A_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_goodbye();
};
