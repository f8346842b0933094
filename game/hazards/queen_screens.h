// The queen's floating monitor screens: hidden until their rule holds, they pop open; some
// release a Zinkat, fly off as a check mark, or crack; a second kind dances to the song.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "engine/base/value.h"

// Each row gives X a type, a name and a starting value, and VEL_FIELDS takes the whole list, so a
// new field is one more row; all rows but the last must end in a backslash. The array type stands
// in its own brackets because the comma in std::array<double, 10> would otherwise split it into
// two macro arguments. xx and yy hold ten values, so their indexes run from 0 to 9.
#define OBJ_QUEENSCREEN_FIELDS(X)                 \
    X(eng::Value, extflag, 0.0)                   \
    X(double, align_amount, 150)                  \
    X(double, aligned, 0)                         \
    X(double, activecon, 1)                       \
    X(double, con, 0)                             \
    X(double, timer, 0)                           \
    X(double, dismiss, 0)                         \
    X(double, siner, 0)                           \
    X(double, zinkatcon, 0)                       \
    X(double, extspawnflag, 0)                    \
    X(double, zinkattriggered, 0)                 \
    X(double, zinkattimer, 0)                     \
    X(double, zinkatspeed, 4)                     \
    X(double, zinkatx, 0)                         \
    X(double, zinkaty, 0)                         \
    X(double, zinkatdir, 0)                       \
    X(double, zinkatmarker, -4)                   \
    X(double, zinkatmarker_head, -4)              \
    X(double, remjump, -4)                        \
    X(double, bluecheckcon, 0)                    \
    X(double, count, 0)                           \
    X(double, brokenscreen, 0)                    \
    X(double, brokeAlpha, 0)                      \
    X(double, r, 30)                              \
    X(double, timer2, 0)                          \
    X((std::array<double, 10>), xx, {})           \
    X((std::array<double, 10>), yy, {})           \
    X(double, init, 0)                            \
    X(double, checkstage, 0)

class obj_queenscreen : public eng::Instance {
    VEL_OBJECT(obj_queenscreen, eng::Instance)
public:
    VEL_FIELDS(obj_queenscreen, OBJ_QUEENSCREEN_FIELDS)
    void create() override;
    void room_start() override;
    void step() override;
    void draw() override;

    // Const, so asking whether the rule holds leaves the screen's plain fields as they were.
    bool rule_holds() const;
    bool in_view(double margin) const;

protected:
    // Protected, so obj_queenscreen_dance can call both from its own step.
    void pop_open_step();
    void close_step();
};

#define OBJ_QUEENSCREEN_DANCE_FIELDS(X) \
    X(double, dance_active, 1)          \
    X(double, dance_con, 0)             \
    X(double, figure, -1)               \
    X(double, figure_frame, 0)          \
    X(double, figure_alpha, 1)          \
    X(double, figure_flash, 0)

// Has the whole field list above as well as its own. It overrides create, step and draw, so the
// base versions of those run only where the overrides call them; room_start is not overridden and
// stays the base one.
class obj_queenscreen_dance : public obj_queenscreen {
    VEL_OBJECT(obj_queenscreen_dance, obj_queenscreen)
public:
    VEL_FIELDS(obj_queenscreen_dance, OBJ_QUEENSCREEN_DANCE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};
