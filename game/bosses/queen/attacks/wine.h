// The wine attack: the bullet box becomes the queen's glass, the heart is shut inside it and
// drops of acid wine fall in; every drop that lands raises the liquid, which hurts on contact.
// The wave ends when the glass is full; the full glass becomes her new shield.
#pragma once
#include "game/battle/bullets/bullets.h"

#define OBJ_QUEEN_WINEGLASS_FIELDS(X) \
    X(double, fill, 0)                \
    X(double, prefill, 0)             \
    X(double, state, 0)               \
    X(double, starttimer, 0)          \
    X(double, acidColor, 16777215)    \
    X(double, starty, 0)              \
    X(double, hurtbox, -4)            \
    X(double, pushin, -4)             \
    X(double, winewave, -4)           \
    X(double, winewave2, -4)          \
    X(double, queendifficulty, 0)

class obj_queen_wineglass : public obj_collidebullet {
    VEL_OBJECT(obj_queen_wineglass, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_wineglass, OBJ_QUEEN_WINEGLASS_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void destroy() override;
    void user_event(int) override {}

private:
    void draw_liquid();
};

// Keeps the heart inside the glass.
class obj_queen_wineflass_pushin : public obj_bulletparent {
    VEL_OBJECT(obj_queen_wineflass_pushin, obj_bulletparent)
public:
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_QUEEN_WINE_ATTACK_DROPLET_FIELDS(X) \
    X(double, ydist, 280)                       \
    X(double, xdist, 0)                         \
    X(double, fakespeed, 2)                     \
    X(double, timefrommade, 0)

class obj_queen_wine_attack_droplet : public obj_collidebullet {
    VEL_OBJECT(obj_queen_wine_attack_droplet, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_wine_attack_droplet, OBJ_QUEEN_WINE_ATTACK_DROPLET_FIELDS)
    void create() override;
    void user_event(int n) override;
};

#define OBJ_QUEEN_WINE_ATTACK_BOTTOM_HURTBOX_FIELDS(X) X(double, wall_destroy, 1)

// The liquid's hurting part: a wide invisible block whose top is the surface.
class obj_queen_wine_attack_bottom_hurtbox : public obj_collidebullet {
    VEL_OBJECT(obj_queen_wine_attack_bottom_hurtbox, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_wine_attack_bottom_hurtbox, OBJ_QUEEN_WINE_ATTACK_BOTTOM_HURTBOX_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
    void user_event(int n) override;
};

#define OBJ_QUEEN_WINEWAVE_FIELDS(X) \
    X(double, xspeed, 4)             \
    X(double, rise, 20)              \
    X(double, siner, 0)

class obj_queen_winewave : public obj_bulletparent {
    VEL_OBJECT(obj_queen_winewave, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_winewave, OBJ_QUEEN_WINEWAVE_FIELDS)
    void create() override;
    void draw() override;
};

// The shared damage of the glass's hurting parts: clears the queen's "untouched" mark first.
void queen_wine_hit(obj_collidebullet& b);
