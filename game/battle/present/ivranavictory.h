// Ivrana's side-route victory pose in a glowing orb.
#pragma once
#include "engine/core/instance.h"

// orbsurface holds a surface handle, with -1 for none. nxoff and nyoff place the pose within the
// surface; subtracting xoff and yoff from them places the orb, by default at 0, -2.
#define OBJ_IVRANAVICTORY_FIELDS(X)  \
    X(double, orbsurface, -1)        \
    X(double, siner, 0)              \
    X(double, afactor, 0)            \
    X(double, nxoff, 35)             \
    X(double, nyoff, 6)              \
    X(double, xoff, 35)              \
    X(double, yoff, 8)

class obj_ivranavictory_example : public eng::Instance {
    VEL_OBJECT(obj_ivranavictory_example, eng::Instance)
public:
    obj_ivranavictory_example();
    VEL_FIELDS(obj_ivranavictory_example, OBJ_IVRANAVICTORY_FIELDS)
    void create() override;
    void draw() override;
    void cleanup() override;
};
