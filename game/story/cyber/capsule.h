// The Queen's capture capsule: a prop that scenes fly in, extend around whoever it reached and
// carry away. It has no motion of its own and does all its work while drawn, so a hidden
// capsule waits.
#pragma once
#include "engine/core/instance.h"

#define OBJ_CH2_CAPSULE_FIELDS(X) \
    X(double, con, 0)             \
    X(double, main, 0)            \
    X(double, extendtimer, 0)     \
    X(double, repeattimer, 0)     \
    X(double, imagetimer, 0)      \
    X(double, siner, 0)           \
    X(double, noise, -4)

class obj_ch2_capsule : public eng::Instance {
    VEL_OBJECT(obj_ch2_capsule, eng::Instance)
public:
    obj_ch2_capsule();
    VEL_FIELDS(obj_ch2_capsule, OBJ_CH2_CAPSULE_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;

private:
    void advance(bool paint);
};
