// The released heart: the boss's heart dashes out on a wire, fans diamonds near the end of each
// dash and is pulled back. Shots shorten the turn; in its last 150 frames one hit breaks it.
#pragma once
#include "game/bosses/finalform/attacks/ffa_common.h"

#define OBJ_JNEO_WIREHEART_FIELDS(X)         \
    X(double, bighearttype, 0)               \
    X(double, altbiter, 1)                   \
    X(double, boss, -4)                      \
    X(double, bossx, 0)                      \
    X(double, bossy, 0)                      \
    X(double, rembossx, 0)                   \
    X(double, rembossy, 0)                   \
    X(double, con, 1)                        \
    X(double, movetimer, 0)                  \
    X(double, moveframes, 30)                \
    X(double, targetx, 0)                    \
    X(double, targety, 0)                    \
    X(double, shottimer, 0)                  \
    X(double, invincibility_timer, 2)        \
    X(double, chargeshothitcount, 0)         \
    X(double, normalshothitcount, 0)         \
    X(double, damagetimer, 0)                \
    X(double, destroyed, 0)                  \
    X(double, animtimer, 0)                  \
    X(double, started, 0)                    \
    X(double, pausetimer, 0)

class obj_jneo_wireheart : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_wireheart, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_wireheart, OBJ_JNEO_WIREHEART_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void shot_hit(obj_yheart_shot& s) override;

    // A main heart: the boss's own, or a small one while the difficulty is above 2.
    bool is_main() const;
    // A hit that counts (shot, axe or healer): `big` for a charged shot.
    void struck(bool big, double turn_cut_main, double hp_loss_other);

private:
    void start();
    void fan();
    void shatter();
};

#define OBJ_JNEO_HEART_BOMB_EXPLODE_FIELDS(X) X(double, s, 0)

// What a broken bomb heart leaves: it swells and bursts into sixteen heat bullets.
class obj_jneo_heart_bomb_explode : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_heart_bomb_explode, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_heart_bomb_explode, OBJ_JNEO_HEART_BOMB_EXPLODE_FIELDS)
    void create() override;
    void step() override;
};

// A wire segment left hanging when a heart breaks: it is cut after a delay.
class obj_jneo_wire_piece : public eng::Instance {
    VEL_OBJECT(obj_jneo_wire_piece, eng::Instance)
public:
    void alarm_event(int n) override;
};

#define OBJ_JNEO_HEART_LASER_FIELDS(X) X(double, t, 0)

// A biting heart's laser: it aims near the yellow heart, charges for 14 frames and leaves a
// beam of the laser guns' kind flying along its line.
class obj_jneo_heart_laser : public eng::Instance {
    VEL_OBJECT(obj_jneo_heart_laser, eng::Instance)
public:
    VEL_FIELDS(obj_jneo_heart_laser, OBJ_JNEO_HEART_LASER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};
