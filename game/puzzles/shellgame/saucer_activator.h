// Arms the flying-saucer plates of a room: once exactly six UFO plates are still shut, every
// UFO plate opens by itself when the player walks level with it. A room places it.
#pragma once
#include "engine/core/instance.h"

#define OBJ_ACTIVATOR_MANSION_EAST_2F_TRANSFORMED_NEW_FIELDS(X) X(double, count, 0)

class obj_activator_mansion_east_2f_transformed_new : public eng::Instance {
    VEL_OBJECT(obj_activator_mansion_east_2f_transformed_new, eng::Instance)
public:
    VEL_FIELDS(obj_activator_mansion_east_2f_transformed_new, OBJ_ACTIVATOR_MANSION_EAST_2F_TRANSFORMED_NEW_FIELDS)
    void step() override;
    void draw() override {}
    void draw_gui() override;
};
