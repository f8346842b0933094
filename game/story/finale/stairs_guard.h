// The stairway from the Queen's floor up to the mansion's top stays shut until her battle is
// over: the climax up there takes the Queen's fight as already won. While shut, the stair door
// is lifted out of reach behind the top wall; it comes back the frame the story reaches 165.
#pragma once
#include "engine/core/instance.h"

#define OBJ_CH2_ROOFSTAIRS_GUARD_FIELDS(X) \
    X(double, door, -4)                    \
    X(double, door_y, 0)

class obj_ch2_roofstairs_guard : public eng::Instance {
    VEL_OBJECT(obj_ch2_roofstairs_guard, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_roofstairs_guard, OBJ_CH2_ROOFSTAIRS_GUARD_FIELDS)
    void step() override;
};

// The story value from which the stairway is open.
constexpr double kRoofStairsOpenPlot = 165;
