// The school lobby: a sunset tint late in the day, and, on the way to the old classroom,
// a word that turns the player back from the rest of the school.
#pragma once
#include "engine/core/instance.h"

#define OBJ_CH2_ROOM_SCHOOLLOBBY_FIELDS(X) \
    X(double, con, 1)                      \
    X(double, back_up, 0)                  \
    X(double, back_right, 0)               \
    X(double, back_left, 0)

class obj_ch2_room_schoollobby : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_schoollobby, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_schoollobby, OBJ_CH2_ROOM_SCHOOLLOBBY_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};
