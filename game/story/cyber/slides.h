// Slides: invisible strips over downhill slopes. Walking onto one from above sends the player
// down it in the slide pose, steering left and right, until the strip or the slope ends.
// obj_darkslide works once and closes behind the player; obj_darkslide_new can be used again.
#pragma once
#include "engine/core/instance.h"

#define OBJ_DARKSLIDE_FIELDS(X)      \
    X(double, collidetimer, -1)      \
    X(double, collide, 0)            \
    X(double, collider, 0)           \
    X(double, slidetimer, 0)         \
    X(double, move_lr_enabled, 1)    \
    X(double, slide_noise, -4)       \
    X(double, abovey, 0)             \
    X(double, sliding, 0)            \
    X(double, instant_end_sliding, 0)

class obj_darkslide : public eng::Instance {
    VEL_OBJECT(obj_darkslide, eng::Instance)
public:
    obj_darkslide();
    VEL_FIELDS(obj_darkslide, OBJ_DARKSLIDE_FIELDS)
    void create() override;
    void step() override;
    void room_end() override;
    void draw() override {}
};

class obj_darkslide_new : public obj_darkslide {
    VEL_OBJECT(obj_darkslide_new, obj_darkslide)
public:
    void step() override;
};
