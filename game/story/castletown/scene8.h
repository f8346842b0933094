// The empty library: Zunka, bored, eyes the computer lab, its door turns into a glowing dark
// door, and the two go through into the next dark world. The scene draws the door itself.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE8_FIELDS(X)       \
    X(double, drawdoor, 0)             \
    X(double, darkbg, 0)               \
    X(double, xsin, 0)                 \
    X(double, siner, 0)                \
    X(double, amt, 0)                  \
    X(double, overlay, eng::noone)

class obj_ch2_scene8 : public story_scene {
    VEL_OBJECT(obj_ch2_scene8, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene8, OBJ_CH2_SCENE8_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void queue_scene();
};
