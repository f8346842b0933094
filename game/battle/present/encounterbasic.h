// The battle-start transition: the party's pictures fly to their battle places, strike a
// pose, and the battle controller is made in the same room.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_ENCOUNTERBASIC_FIELDS(X)               \
    X((std::array<double, 3>), c, {-4, -4, -4})    \
    X(double, count, 0)                            \
    X(double, fightcon, 0)                         \
    X(double, counttimer, 0)

class obj_encounterbasic : public eng::Instance {
    VEL_OBJECT(obj_encounterbasic, eng::Instance)
public:
    VEL_FIELDS(obj_encounterbasic, OBJ_ENCOUNTERBASIC_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};
