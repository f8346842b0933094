// The flying-heads attack: a spawner sends rows of small salesman heads across the box; each
// spits one bullet at the heart and can be shot down for TP. The arm's big laser and charge orb
// belong here too.
#pragma once
#include "game/bosses/finalform/attacks/ffa_common.h"

#define OBJ_JNEO_GUYMAKER_FIELDS(X) \
    X(double, type, 4)              \
    X(double, timer, 0)             \
    X(double, row, 0)               \
    X(double, prevrow, -1)          \
    X(double, rowy, 0)              \
    X(double, prevrowy, 0)          \
    X(double, firstspawn, 0)

class obj_jneo_guymaker : public obj_bulletgenparent {
    VEL_OBJECT(obj_jneo_guymaker, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_jneo_guymaker, OBJ_JNEO_GUYMAKER_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}

private:
    void choose_row();
    void spawn();
};

// The path the type-7 heads fly along (made on first use, again after the paths are reset).
int path_jneo_head_path1();

#define OBJ_JNEO_LILGUY_FIELDS(X)      \
    X(double, bulletspeed, 8)          \
    X(double, changedirection, 0)      \
    X(double, altdirection, 0)         \
    X(double, altspeed, 0)             \
    X(double, altgravity, 0)           \
    X(double, altfriction, 0)          \
    X(double, angle_speed, 0)          \
    X(double, angleadjust, 0)          \
    X(double, loop, 0)                 \
    X(double, loopy1, 90)              \
    X(double, loopy2, 240)             \
    X(double, falsevspeed, 0)          \
    X(double, bighitbox, 0)            \
    X(double, bighead, 0)              \
    X(double, cutscene, 0)             \
    X(double, hitshot, -4)             \
    X(double, siner, 0)

class obj_jneo_lilguy : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_lilguy, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_lilguy, OBJ_JNEO_LILGUY_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void animation_end() override;
    void path_end() override { instance_destroy(); }
    void shot_hit(obj_yheart_shot& s) override;
};

class obj_jneo_lilguy_bullet : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_lilguy_bullet, obj_jneo_attackbullet)
public:
    void create() override;
    void step() override;
};

#define OBJ_JNEO_BIGLASER_FIELDS(X) \
    X(double, firecon, 0)           \
    X(double, _type, 0)             \
    X(double, effecttimer, 0)       \
    X(double, orbsize, 0)           \
    X(double, siner, 0)

class obj_jneo_biglaser : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_biglaser, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_biglaser, OBJ_JNEO_BIGLASER_FIELDS)
    void create() override;
    void begin_step() override;
    void draw() override;
};
