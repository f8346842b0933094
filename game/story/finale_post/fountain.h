// The dark fountain at the end of the dark world: the column of shifting colour itself, the
// walk up to it in which Vrell seals it, and the burst of light that carries the party home
// to the light world.
#pragma once
#include "engine/core/instance.h"

#define OBJ_DARKFOUNTAIN_FIELDS(X)   \
    X(double, siner, 100)            \
    X(double, bgsiner, 0)            \
    X(double, hscroll, 0)            \
    X(double, colcol, 0)             \
    X(double, nowcolor, 65280)       \
    X(double, eyebody, 1)            \
    X(double, adjust, 0)             \
    X(double, slowdown, 0)           \
    X(double, fountainbg, eng::noone)

class obj_darkfountain : public eng::Instance {
    VEL_OBJECT(obj_darkfountain, eng::Instance)
public:
    VEL_FIELDS(obj_darkfountain, OBJ_DARKFOUNTAIN_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void change_fountain_color(double colour);

private:
    // The colour cycle advances once a frame, drawn or not.
    void cycle();
    void paint();
    uint64_t cycled_frame_ = ~uint64_t(0);
};

#define OBJ_FOUNTAINVRELL_FIELDS(X)  \
    X(double, con, 0)                \
    X(double, timer, 0)              \
    X(double, susx, 0)               \
    X(double, susy, 0)               \
    X(double, sussprite, -1)         \
    X(double, susindex, 0)           \
    X(double, songplay, 0)           \
    X(double, JA_XOFF, 0)            \
    X(double, made, 0)

class obj_fountainvrell : public eng::Instance {
    VEL_OBJECT(obj_fountainvrell, eng::Instance)
public:
    VEL_FIELDS(obj_fountainvrell, OBJ_FOUNTAINVRELL_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void say(int part);
};

#define OBJ_DARKFOUNTAIN_EVENT_FIELDS(X) \
    X(double, t, -10)                    \
    X(double, siner, 0)                  \
    X(double, rs, 0)                     \
    X(double, ds2, 0)                    \
    X(double, ds3, 0)                    \
    X(double, soundcon, 0)

class obj_darkfountain_event : public eng::Instance {
    VEL_OBJECT(obj_darkfountain_event, eng::Instance)
public:
    VEL_FIELDS(obj_darkfountain_event, OBJ_DARKFOUNTAIN_EVENT_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};
