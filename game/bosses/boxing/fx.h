// The duel's small effects: the hit spark, the fist-side particle (flame colours, or dust in
// its own colours) and the white fist flash of a round change.
#pragma once
#include "engine/core/instance.h"

#define OBJ_BOXING_HIT_FX_FIELDS(X) \
    X(double, timer, 0)             \
    X(double, spin, 0)

// User event 0: a spark off the hit robot; 1: a spark off the punched queen, turning as it flies.
class obj_boxing_hit_fx : public eng::Instance {
    VEL_OBJECT(obj_boxing_hit_fx, eng::Instance)
public:
    VEL_FIELDS(obj_boxing_hit_fx, OBJ_BOXING_HIT_FX_FIELDS)
    void create() override;
    void user_event(int n) override;
    void step() override;
};

#define O_BOXINGFLAME_FIELDS(X)     \
    X(double, image_rotation, 4)    \
    X(double, dustmode, 0)          \
    X(double, timer, 0)             \
    X(double, drawn, 0)

// Shrinks away in 20 frames, spinning; yellow to red unless it is dust.
class o_boxingflame : public eng::Instance {
    VEL_OBJECT(o_boxingflame, eng::Instance)
public:
    VEL_FIELDS(o_boxingflame, O_BOXINGFLAME_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_BQ_FIST_FLASH_FIELDS(X) \
    X(double, rep, 1)               \
    X(double, counter, 0)           \
    X(double, half_width, 0)        \
    X(double, half_height, 3.5)     \
    X(double, bar_y, 0)

// A white bar across the robot's fist line: it widens, holds, then thickens and fades.
class obj_bq_fist_flash : public eng::Instance {
    VEL_OBJECT(obj_bq_fist_flash, eng::Instance)
public:
    VEL_FIELDS(obj_bq_fist_flash, OBJ_BQ_FIST_FLASH_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

namespace boxing {
// The effects' own dice, apart from the game's: a spark never changes what the queen does next.
double fx_random(double n);                  // [0, n)
int fx_irandom(int n);                       // 0..n inclusive
double fx_random_range(double a, double b);  // [a, b)
// The same dice again from the start of every duel, so that a run replays to the pixel.
void fx_reseed();
// Five dust puffs off her head as she is hurt, flying to the side she faces.
void hurt_dust(const eng::Instance& queen, double side);
}
