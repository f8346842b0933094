// The downstairs dining room: Akwen found serving as a butler, Hoxby turning to stone far
// from his own fountain, and Ulwick's plan to rescue Ivrana. The party of three walks on and
// the stone Hoxby stays behind, a statue that can be pushed.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE20_FIELDS(X)           \
    X(double, zunka_marker, eng::noone)     \
    X(double, stone_marker, eng::noone)     \
    X(double, hx, -1)                       \
    X(double, hx_actor, eng::noone)

class obj_ch2_scene20 : public story_scene {
    VEL_OBJECT(obj_ch2_scene20, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene20, OBJ_CH2_SCENE20_FIELDS)
    void create() override;
    void step() override;

private:
    void trigger();
    void queue_scene();
};
