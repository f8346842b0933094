// The egg arm: a small puppet of the boss at the right edge lobs eggs that bounce on a floor
// line and burst into fans of heads when they reach the box, unless the heart breaks them.
#pragma once
#include "game/bosses/finalform/attacks/ffa_common.h"

#define OBJ_EGGBO_CONTROLLER_FIELDS(X) \
    X(double, movecon, 0)              \
    X(double, movetimer, 0)            \
    X(double, con, 0)                  \
    X(double, eggcount, 20)            \
    X(double, eggbocount, 0)           \
    X(double, maxeggbo, 10)            \
    X(double, timervariance, 30)       \
    X(double, angle_final, -170)       \
    X(double, siner, 0)                \
    X(double, shake, 0)                \
    X(double, holding, 1)

class obj_eggbo_controller : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_eggbo_controller, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_eggbo_controller, OBJ_EGGBO_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void shot_hit(obj_yheart_shot&) override {}

private:
    void lay();
    void reload();
};

#define OBJ_EGGBO_EGG_BULLET_FIELDS(X) \
    X(double, con, 0)                  \
    X(double, bouncespeed, -5)         \
    X(double, directhit, 0)            \
    X(double, drawlabel, 0)            \
    X(double, shake, 0)                \
    X(double, bounced, 0)

class obj_eggbo_egg_bullet : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_eggbo_egg_bullet, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_eggbo_egg_bullet, OBJ_EGGBO_EGG_BULLET_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
    void shot_hit(obj_yheart_shot& s) override;
    // Breaks it without bullets (shots, the tiny fighter's axe): TP for the player.
    void crack(double amount);
};

class obj_eggbo_bullet_cone : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_eggbo_bullet_cone, obj_jneo_attackbullet)
public:
    void create() override;
    void step() override;
};

class obj_jneo_armcannon_smoke : public eng::Instance {
    VEL_OBJECT(obj_jneo_armcannon_smoke, eng::Instance)
public:
    void create() override;
    void step() override;
};

class obj_eggbo_wall : public obj_bulletparent {
    VEL_OBJECT(obj_eggbo_wall, obj_bulletparent)
public:
    void create() override;
    void step() override;
    void draw() override;
};
