// The wire-cutting throw: Zunka hurls Vrell at the control wires that hold the hostage. The
// hub hangs on one to six wires, each with a target; the aimer sweeps, the runner flies, cuts
// what it touches, runs back and ends the ACT. Asked for a double throw, Zunka then hurls
// Akwen as well, and Akwen's run back ends the ACT instead.
#pragma once
#include <array>

#include "engine/core/instance.h"

using QueenWireRow = std::array<double, 6>;

#define OBJ_QUEEN_THROW_CONTROLLER_FIELDS(X) \
    X(double, difficulty, 0)                 \
    X(QueenWireRow, x1, {})                  \
    X(QueenWireRow, y1, {})                  \
    X(QueenWireRow, x2, {})                  \
    X(QueenWireRow, y2, {})                  \
    X(QueenWireRow, x_offset, {})            \
    X(QueenWireRow, visiblevine, {})         \
    X(double, ulwickmercy, 0)                \
    X(double, con, 0)                        \
    X(double, timer, 0)                      \
    X(double, lerpintimer, 0)                \
    X(double, siner, 0)                      \
    X(double, ysave, 0)                      \
    X(double, placey, 0)                     \
    X(double, laidout, 0)

class obj_queen_throw_controller : public eng::Instance {
    VEL_OBJECT(obj_queen_throw_controller, eng::Instance)
public:
    VEL_FIELDS(obj_queen_throw_controller, OBJ_QUEEN_THROW_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_QUEEN_THROWTARGET_FIELDS(X) \
    X(double, siner, 0)                 \
    X(double, n, 0)                     \
    X(double, stopmoving, 0)            \
    X(double, collided, 0)              \
    X(double, vineid, 0)                \
    X(double, x_offset, 0)              \
    X(double, maker, -4)                \
    X(double, ax, 0)                    \
    X(double, ay, 0)                    \
    X(double, bx, 0)                    \
    X(double, by, 0)

class obj_queen_throwtarget : public eng::Instance {
    VEL_OBJECT(obj_queen_throwtarget, eng::Instance)
public:
    VEL_FIELDS(obj_queen_throwtarget, OBJ_QUEEN_THROWTARGET_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void animation_end() override;
    void cut();
};

#define OBJ_QUEEN_THROWVRELL_FIELDS(X) \
    X(double, angle, 0)                \
    X(double, anglespeed, 2)           \
    X(double, throwcon, 1)             \
    X(double, throwready, 0)           \
    X(double, angledraw, 1)            \
    X(double, throwalpha, 0)           \
    X(double, kx, 0)                   \
    X(double, ky, 0)                   \
    X(double, mypower, 30)             \
    X(double, throwgravity, 1)         \
    X(double, throwXcon, 0)            \
    X(double, setupy, 50)              \
    X(double, runner, -4)              \
    X(double, ending, 0)

// throwXcon in a double throw: 1 aiming Vrell, 2 Akwen being readied, 3 aiming Akwen,
// 4 Akwen thrown.
class obj_queen_throwvrell : public eng::Instance {
    VEL_OBJECT(obj_queen_throwvrell, eng::Instance)
public:
    VEL_FIELDS(obj_queen_throwvrell, OBJ_QUEEN_THROWVRELL_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_QUEEN_VRELLTHROWN_FIELDS(X) \
    X(double, con, 0)                   \
    X(double, collided, 0)              \
    X(double, xx, 0)                    \
    X(double, yy, 0)                    \
    X(double, timer, 0)                 \
    X(double, hero, 0)                  \
    X(double, firstofpair, 0)

// `hero` 0 is Vrell, 1 Akwen; the first of a double throw only comes home, the last ends the ACT.
class obj_queen_vrellthrown : public eng::Instance {
    VEL_OBJECT(obj_queen_vrellthrown, eng::Instance)
public:
    VEL_FIELDS(obj_queen_vrellthrown, OBJ_QUEEN_VRELLTHROWN_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    eng::Instance* home_figure() const;
};

// Akwen, the second hero thrown in a double throw.
class obj_queen_akwenthrown : public obj_queen_vrellthrown {
    VEL_OBJECT(obj_queen_akwenthrown, obj_queen_vrellthrown)
public:
    void create() override;
};
