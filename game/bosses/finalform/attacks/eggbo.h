// The eggbo: the egg creature of the salesman's final form. As an enemy of its own it bursts
// into two rings of heads on its first wave and is gone; at the end of the alternate route
// three big eggs burst the same way in the final form's last wave; and the fried eggbo heals
// the protagonist when that route's ACT asks for it.
#pragma once
#include "game/battle/enemy/enemy.h"
#include "game/bosses/finalform/attacks/ffa_common.h"

#define OBJ_EGGBO_ENEMY_FIELDS(X) \
    X(double, eggboSignAlpha, 6)  \
    X(double, rare, 0)

class obj_eggbo_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_eggbo_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_eggbo_enemy, OBJ_EGGBO_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;

private:
    void turn();
    void acts();
};

// A big egg of the alternate route's last wave: it fades in and bursts at 45 frames, or
// when shot.
class obj_jneo_weird_end_eggbo : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_weird_end_eggbo, obj_jneo_attackbullet)
public:
    void create() override;
    void step() override;
    void user_event(int n) override;
    void shot_hit(obj_yheart_shot& s) override;
};

class obj_jneo_weird_end_eggbo_bullet : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_weird_end_eggbo_bullet, obj_jneo_attackbullet)
public:
    void create() override;
    void step() override;
    void user_event(int n) override;
    void shot_hit(obj_yheart_shot& s) override;
};

#define OBJ_JNEO_FRIEDEGGBO_FIELDS(X) X(double, timer, 0)

class obj_jneo_friedeggbo : public eng::Instance {
    VEL_OBJECT(obj_jneo_friedeggbo, eng::Instance)
public:
    VEL_FIELDS(obj_jneo_friedeggbo, OBJ_JNEO_FRIEDEGGBO_FIELDS)
    void create() override;
    void step() override;
};

// The burst of an egg: its animation plays at a quarter speed, then it goes.
class obj_eggbo_destroy_fx : public eng::Instance {
    VEL_OBJECT(obj_eggbo_destroy_fx, eng::Instance)
public:
    void create() override;
    void step() override;
    void animation_end() override { instance_destroy(); }
};

// A bit of egg shell falling away.
class obj_eggbo_egg_bullet_piece : public eng::Instance {
    VEL_OBJECT(obj_eggbo_egg_bullet_piece, eng::Instance)
public:
    void create() override;
    void step() override;
};

// Three shell fragments and the burst animation at `at`.
void ffa_egg_break_fx(const eng::Instance& at, double scale);

#define OBJ_EGGBO_CENTER_FIELDS(X) \
    X(double, t, 0)                \
    X(double, radius, 0)           \
    X(double, steer, 0)

// A ring of six small eggbos round a centre that spreads out, then swoops at the heart for a
// few frames and flies straight on. No egg of this battle hatches one yet.
class obj_eggbo_center : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_eggbo_center, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_eggbo_center, OBJ_EGGBO_CENTER_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
    void destroy() override;
    void shot_hit(obj_yheart_shot&) override {}
};

#define OBJ_EGGBO_BULLET_FIELDS(X) \
    X(double, centre, -4)          \
    X(double, angle, 0)

class obj_eggbo_bullet : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_eggbo_bullet, obj_jneo_attackbullet)
public:
    obj_eggbo_bullet();
    VEL_FIELDS(obj_eggbo_bullet, OBJ_EGGBO_BULLET_FIELDS)
    void create() override;
    void step() override;
    // 1: it pops (sound, cut afterimage) and is gone.
    void user_event(int n) override;
    void shot_hit(obj_yheart_shot& s) override;
};
