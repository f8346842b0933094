// Two of the queen's attacks: wireframe heads that spiral in beside the box, laugh and burst
// into rings of shots; and the electric box, the bullet box plugged into a socket, swaying
// (and in its harder form spinning), spitting sparks and keeping the heart off its walls.
#pragma once
#include "game/battle/bullets/bullets.h"

#define OBJ_QUEEN_EXPLODINGHEAD_INTRO_FIELDS(X) \
    X(double, length, 70)                       \
    X(double, place, 0)                         \
    X(double, place2, 0)                        \
    X(double, first, 0)                         \
    X(double, damage, 0)                        \
    X(double, target, 0)                        \
    X(double, ultimate, 0)                      \
    X(double, buffer, 0)                        \
    X(double, laugh, 0)

class obj_queen_explodinghead_intro : public obj_bulletparent {
    VEL_OBJECT(obj_queen_explodinghead_intro, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_explodinghead_intro, OBJ_QUEEN_EXPLODINGHEAD_INTRO_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_QUEEN_EXPLODINGHEAD_FIELDS(X) \
    X(double, timer, 24)                  \
    X(double, laugh, 0)                   \
    X(double, buffer, 0)                  \
    X(double, ultimate, 0)                \
    X(double, type, 0)                    \
    X(double, first, 0)                   \
    X(double, banana, 500)                \
    X(double, laughsound, -1)             \
    X(bool, laughpause, false)            \
    X(bool, buffering, false)             \
    X(double, damage, 0)                  \
    X(double, target, 0)

class obj_queen_explodinghead : public obj_bulletparent {
    VEL_OBJECT(obj_queen_explodinghead, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_explodinghead, OBJ_QUEEN_EXPLODINGHEAD_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void burst();
};

#define OBJ_GROWTANGLE_ELECTRIC_FIELDS(X) \
    X(double, type, 0)                    \
    X(double, con, 0)                     \
    X(double, timer, 0)                   \
    X(double, amplitude, 0)               \
    X(double, maxamplitude, 60)           \
    X(double, plugx, 120)                 \
    X(double, plugalpha, 0)               \
    X(double, shottimer, 0)               \
    X(double, speedmode, 1)               \
    X(double, xx, 0)                      \
    X(double, yy, 0)                      \
    X(double, pushin, -4)                 \
    X(double, shakey, 0)

class obj_growtangle_electric : public obj_collidebullet {
    VEL_OBJECT(obj_growtangle_electric, obj_collidebullet)
public:
    VEL_FIELDS(obj_growtangle_electric, OBJ_GROWTANGLE_ELECTRIC_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;

private:
    void spark();
};

// Holds the heart inside a smaller copy of the box, away from its electric walls.
class obj_growtangle_electric_pushin : public obj_bulletparent {
    VEL_OBJECT(obj_growtangle_electric_pushin, obj_bulletparent)
public:
    void create() override;
    void step() override;
    void draw() override {}
};

// Moves the heart 1 px at a time toward (tx, ty) until `holder` touches it (at most `tries`).
void queen_pull_heart_in(eng::Instance& holder, double tx, double ty, int tries);
