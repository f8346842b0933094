// A roller-coaster car with its rider, swaying as it rides; the coaster scenes and battle
// script it as a puppet.
#pragma once
#include "engine/core/instance.h"

// type must be set before the first step, as setup() reads it once. Sprite fields use -1 for none,
// and actor holds -4 until setup() stores a marker's id. siner_add0 is the phase added per step,
// so the default 0 means no sway, whatever the amplitude says.
#define OBJ_COASTER_FIELDS(X)            \
    X(double, type, 0)                   \
    X(bool, init, false)                 \
    X(double, con, 0)                    \
    X(double, actor, -4)                 \
    X(double, character_sprite, -1)      \
    X(double, character_offset_x, 0)     \
    X(double, character_offset_y, 0)     \
    X(double, default_sprite_front, -1)  \
    X(double, default_sprite_back, -1)   \
    X(double, hurt_sprite_front, -1)     \
    X(double, hurt_sprite_back, -1)      \
    X(double, hurt_character_sprite, -1) \
    X(double, coaster_offset_x, -25)     \
    X(double, coaster_offset_y, 40)      \
    X(bool, hurt, false)                 \
    X(bool, animate, false)              \
    X(bool, jubb_car, false)             \
    X(double, siner0, 0)                 \
    X(double, siner_add0, 0)             \
    X(double, siner_amplitude0, 10)      \
    X(double, siner_direction0, 0)       \
    X(std::string, siner_type0, "sin")   \
    X(double, siner_visual0, 1)          \
    X(double, sinerx, 0)                 \
    X(double, sinery, 0)                 \
    X(double, stop_siner, 0)             \
    X(double, battlecoasterx, 0)         \
    X(double, target_x_end, 0)

class obj_coaster : public eng::Instance {
    VEL_OBJECT(obj_coaster, eng::Instance)
public:
    obj_coaster();
    VEL_FIELDS(obj_coaster, OBJ_COASTER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    // Called from the first step() and not from create(), so values that a maker assigns right
    // after creating the car, such as type or character_sprite, are already in place.
    void setup();
};
