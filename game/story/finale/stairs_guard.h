// The stairway from the Queen's floor up to the mansion's top stays shut until her battle is
// over: the climax up there takes the Queen's fight as already won.
#pragma once
#include "game/overworld/obj_mainchara.h"

class obj_ch2_roofstairs_guard : public obj_solidblock {
    VEL_OBJECT(obj_ch2_roofstairs_guard, obj_solidblock)
public:
    void step() override;
};

// The story value from which the stairway is open.
constexpr double kRoofStairsOpenPlot = 165;
