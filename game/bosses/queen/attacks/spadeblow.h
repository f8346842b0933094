// The queen's wireframe head spins in above the box, opens its mouth and blows jets of spades
// down into it; each jet is a straight line that sways like a hose.
#pragma once
#include "game/battle/bullets/bullets.h"

#define OBJ_QUEEN_SPADEBLOW_FIELDS(X) \
    X(double, scale, 0)               \
    X(double, timer, 0)               \
    X(double, timer2, 0)              \
    X(double, bulletcount, 0)         \
    X(double, bulletcount2, 0)        \
    X(double, siner, 0)               \
    X(double, place1, 270)            \
    X(double, place2, 270)            \
    X(double, difficulty, 0)          \
    X(double, damage, -1)             \
    X(double, target, -1)

class obj_queen_spadeblow : public obj_bulletparent {
    VEL_OBJECT(obj_queen_spadeblow, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_spadeblow, OBJ_QUEEN_SPADEBLOW_FIELDS)
    void create() override;
    void draw() override;
    void destroy() override;
};

#define OBJ_QUEEN_SPADEBLOW_BULLET_FIELDS(X) \
    X(double, type, 1)                       \
    X(double, length, 2)                     \
    X(double, head, -4)

class obj_queen_spadeblow_bullet : public obj_collidebullet {
    VEL_OBJECT(obj_queen_spadeblow_bullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_spadeblow_bullet, OBJ_QUEEN_SPADEBLOW_BULLET_FIELDS)
    void create() override;
    void step() override;
};
