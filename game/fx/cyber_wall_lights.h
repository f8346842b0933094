// The cyber field's wall lights: a strip of lights along a wall, as long as its maker says, and
// the two end pieces that close it. Scenery: they only glow.
#pragma once
#include "engine/core/instance.h"

#define OBJ_CYBER_WALL_LIGHTS_FIELDS(X) \
    X(double, total_width, 0)           \
    X(double, animsiner, 0)

class obj_cyber_wall_lights : public eng::Instance {
    VEL_OBJECT(obj_cyber_wall_lights, eng::Instance)
public:
    obj_cyber_wall_lights();
    VEL_FIELDS(obj_cyber_wall_lights, OBJ_CYBER_WALL_LIGHTS_FIELDS)
    // One sprite's width at its scale until the maker stretches it.
    void create() override;
    void draw() override;
};

class obj_cyber_wall_lights_left : public eng::Instance {
    VEL_OBJECT(obj_cyber_wall_lights_left, eng::Instance)
public:
    obj_cyber_wall_lights_left();
};

class obj_cyber_wall_lights_right : public eng::Instance {
    VEL_OBJECT(obj_cyber_wall_lights_right, eng::Instance)
public:
    obj_cyber_wall_lights_right();
};
