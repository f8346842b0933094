// Two attacks the controller keeps for its own types: lines of heads that slide in, fire once,
// spin and fly off; and a box whose walls close in wherever bouncing blocks strike them, which
// the heart holds open by shooting the blocks apart.
#pragma once
#include "game/bosses/finalform/attacks/ffa_common.h"

// state goes from 0 to 4 in order and never back. spin is added to image_angle only, not to the
// heading.
#define OBJ_JNEO_HEADWAVE_FIELDS(X) \
    X(double, state, 0)             \
    X(double, spin, 0)              \
    X(double, flydirection, 180)    \
    X(double, hitflash, 0)

class obj_jneo_headwave : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_headwave, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_headwave, OBJ_JNEO_HEADWAVE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void shot_hit(obj_yheart_shot& s) override;
};

// left, right, top and bottom are where the walls stand now; blocks write to them directly. The
// max values are the bounds at creation and limit regrowth. sizeup is growth still owed, and
// playercrush stays 1 once set.
#define OBJ_SHRINKTANGLE_FIELDS(X)  \
    X(double, left, 0)              \
    X(double, right, 0)             \
    X(double, top, 0)               \
    X(double, bottom, 0)            \
    X(double, maxleft, 0)           \
    X(double, maxright, 0)          \
    X(double, maxtop, 0)            \
    X(double, maxbottom, 0)         \
    X(double, sizeup, 0)            \
    X(double, playercrush, 0)       \
    X(double, target, 0)            \
    X(double, damage, 0)            \
    X(double, destroytimer, 1)      \
    X(double, started, 0)

class obj_shrinktangle : public obj_bulletparent {
    VEL_OBJECT(obj_shrinktangle, obj_bulletparent)
public:
    VEL_FIELDS(obj_shrinktangle, OBJ_SHRINKTANGLE_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void destroy() override;

private:
    // Called from step when either gap drops below 10.
    void crush();
};

// Whoever creates a block sets size before its first step; later changes would not update hp,
// shrinksize or speed. breaking above 0 means the block is already shot and waiting to split.
#define OBJ_JNEO_SPLITBOUNCER_FIELDS(X) \
    X(double, size, 3)                  \
    X(double, shrinksize, 6)            \
    X(double, angle_speed, 0)           \
    X(double, breaking, 0)              \
    X(double, started, 0)               \
    X(double, hitflash, 0)

class obj_jneo_splitbouncer : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_splitbouncer, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_splitbouncer, OBJ_JNEO_SPLITBOUNCER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void shot_hit(obj_yheart_shot& s) override;

private:
    // Destroys this block as its last act, so step returns straight after calling it.
    void split();
};

// size is the number of outlines, and glerp runs from 0 at the spawn point to 1 at the walls.
#define OBJ_JNEO_BOX_RESTORE_EFFECT_FIELDS(X) \
    X(double, size, 1)                        \
    X(double, glerp, 0)

class obj_jneo_box_restore_effect : public eng::Instance {
    VEL_OBJECT(obj_jneo_box_restore_effect, eng::Instance)
public:
    VEL_FIELDS(obj_jneo_box_restore_effect, OBJ_JNEO_BOX_RESTORE_EFFECT_FIELDS)
    void step() override;
    void draw() override;
};
