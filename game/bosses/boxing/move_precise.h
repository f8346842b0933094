// A hand-made eight-frame jolt of one instance, moved from outside so that its own state
// machine keeps running underneath; several may move the same target at once.
#pragma once
#include <array>

#include "engine/core/instance.h"

using PreciseSteps = std::array<double, 20>;

#define OBJ_MOVE_PRECISE_FIELDS(X)          \
    X(double, target, -4)                   \
    X(double, type, 0)                      \
    X(double, xOrientation, 1)              \
    X(double, yOrientation, 1)              \
    X(double, movemax, 1)                   \
    X(double, movecount, 0)                 \
    X(double, moved, 0)                     \
    X(double, init, 0)                      \
    X(PreciseSteps, xx, {})                 \
    X(PreciseSteps, yy, {})                 \
    X(PreciseSteps, image, {})

class obj_move_precise : public eng::Instance {
    VEL_OBJECT(obj_move_precise, eng::Instance)
public:
    VEL_FIELDS(obj_move_precise, OBJ_MOVE_PRECISE_FIELDS)
    void create() override;
    void user_event(int n) override;
    void end_step() override;
    void draw() override {}

private:
    void apply();
};

// Starts a jolt of table `type` on `self` (an orientation of 0 keeps 1) and returns the mover.
obj_move_precise* scr_move_precise(eng::Instance& self, double type, double xorient, double yorient);
