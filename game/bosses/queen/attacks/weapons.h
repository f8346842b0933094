// What the image search finds: a gun that swings into aim and fires curving beams, a pair of
// flails that swing round their window (one that swings into a gun smashes it, and every flail
// breaks loose), and for a birthday query a dog on a chain, its confetti and a picture.
#pragma once
#include "game/battle/bullets/bullets.h"

#define OBJ_QUEEN_SEARCH_GUN_FIELDS(X) \
    X(double, timer, 0)                \
    X(double, targetTime, 15)          \
    X(double, flip, 1)                 \
    X(double, loading, 9)              \
    X(double, parentwindow, -4)        \
    X(double, smashed, 0)              \
    X(double, shootcon, 0)             \
    X(double, shoottimer, 0)           \
    X(double, shootcount, 0)           \
    X(double, damage, -1)              \
    X(double, target, -1)              \
    X(double, muzzlex, 0)              \
    X(double, muzzley, 0)              \
    X(double, shotdir, 0)              \
    X(double, m, 2)                    \
    X(double, aim, 0)                  \
    X(double, started, 0)              \
    X(double, bufferstate, 0)

class obj_queen_search_gun : public obj_bulletparent {
    VEL_OBJECT(obj_queen_search_gun, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_search_gun, OBJ_QUEEN_SEARCH_GUN_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    // A flail swung into it: it fires one last spade 30 frames later and every flail breaks.
    void smash();

private:
    void volley();
    void close_window();
};

#define OBJ_QUEEN_SEARCH_FLAIL_FIELDS(X) \
    X(double, timer, 0)                  \
    X(double, rotateposition, 0)         \
    X(double, lengthtimer, 0)            \
    X(double, lengthstate, 0)            \
    X(double, chainlength, 0)            \
    X(double, maxchainlength, 180)       \
    X(double, loading, 9)                \
    X(double, parentwindow, -4)          \
    X(double, hitstun, 0)                \
    X(double, broken, 0)                 \
    X(double, impact, 0)                 \
    X(double, started, 0)                \
    X(double, bufferstate, 0)

class obj_queen_search_flail : public obj_collidebullet {
    VEL_OBJECT(obj_queen_search_flail, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_search_flail, OBJ_QUEEN_SEARCH_FLAIL_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_QUEEN_SEARCH_BDOG_FIELDS(X) \
    X(double, loading, 45)              \
    X(double, timer, 0)                 \
    X(double, side, 1)                  \
    X(double, parentwindow, -4)         \
    X(double, impactframe, -1)          \
    X(double, errorshown, 0)            \
    X(double, spin, 0)                  \
    X(double, bufferstate, 0)

class obj_queen_search_bdog : public obj_collidebullet {
    VEL_OBJECT(obj_queen_search_bdog, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_search_bdog, OBJ_QUEEN_SEARCH_BDOG_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_CONFETTI_FIELDS(X) \
    X(double, fall, 0)         \
    X(double, k, 0)

class obj_confetti : public eng::Instance {
    VEL_OBJECT(obj_confetti, eng::Instance)
public:
    VEL_FIELDS(obj_confetti, OBJ_CONFETTI_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_QUEEN_SEARCH_IMAGE_FIELDS(X) \
    X(double, loading, 9)                \
    X(double, parentwindow, -4)          \
    X(double, animtimer, 0)              \
    X(double, loopindex, 0)

// The picture a birthday search finds; it hurts nothing.
class obj_queen_search_image : public obj_bulletparent {
    VEL_OBJECT(obj_queen_search_image, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_search_image, OBJ_QUEEN_SEARCH_IMAGE_FIELDS)
    void step() override;
};

// The window that made a result, told to close (state 5).
void queen_close_window(double window);
