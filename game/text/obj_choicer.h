// Choice boxes: the two-way heart of "\C1" and the labelled cross of "\C2" to "\C4".
#pragma once
#include <array>

#include "engine/core/instance.h"

// Each entry is type, name and starting value. Picking is possible only while canchoose is 1 and
// choiced is 0. add keeps the view's left edge from creation, and mychoice is 0 for left and 1 for
// right.
#define OBJ_CHOICER_OLD_FIELDS(X)  \
    X(double, canchoose, 0)        \
    X(double, dar, 1)              \
    X(double, add, 0)              \
    X(double, mychoice, 0)         \
    X(double, choiced, 0)          \
    X(double, d, -1)

class obj_choicer_old : public eng::Instance {
    VEL_OBJECT(obj_choicer_old, eng::Instance)
public:
    VEL_FIELDS(obj_choicer_old, OBJ_CHOICER_OLD_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void draw() override;
};

// The four arrays and mychoice share one index: 0 left, 1 right, 2 up, 3 down, with -1 for nothing
// selected. choicetotal is the last index in use, not a count. The array types stand in
// parentheses because their comma would otherwise split the macro argument.
#define OBJ_CHOICER_NEO_FIELDS(X)              \
    X(double, canchoose, 0)                    \
    X(double, dar, 1)                          \
    X(double, fighting, 0)                     \
    X(double, remfc, 0)                        \
    X(double, xx, 0)                           \
    X(double, yy, 0)                           \
    X(double, d, -1)                           \
    X(double, d_add, 0)                        \
    X(double, chx, 0)                          \
    X(double, chy, 0)                          \
    X(double, hx, 0)                           \
    X(double, hy, 0)                           \
    X(double, mychoice, -1)                    \
    X(double, choiced, 0)                      \
    X(double, choicetotal, 3)                  \
    X((std::array<double, 4>), heartposx, {})  \
    X((std::array<double, 4>), heartposy, {})  \
    X((std::array<double, 4>), textposx, {})   \
    X((std::array<double, 4>), textposy, {})

class obj_choicer_neo : public eng::Instance {
    VEL_OBJECT(obj_choicer_neo, eng::Instance)
public:
    VEL_FIELDS(obj_choicer_neo, OBJ_CHOICER_NEO_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void room_start() override;
    void draw() override;

private:
    // create() sets choicetotal to 3, so the shift for two answers waits for the first step, when
    // a changed value can be seen.
    bool first_step_ = true;
    // Must follow any change of mychoice, since it also moves the heart to the selected answer.
    void layout_answers();
};
