// The one-eyed enemy kept from the last journey: its eye sweeps the box and fires speeding
// diamonds whenever it lines up with the heart, in bursts sized by how many still fight.
#pragma once
#include "game/battle/enemy/enemy.h"

#define OBJ_STUBBET_ENEMY_FIELDS(X) \
    X(double, eyecon, 0)            \
    X(double, eye_angle, 0)         \
    X(double, eye_radius, 0)        \
    X(double, eyex, 0)              \
    X(double, eyey, 0)              \
    X(double, addup, 0)             \
    X(double, spinspeed, 0)         \
    X(double, shotbuffer, 0)        \
    X(double, shotcount, 0)         \
    X(double, totalshotcount, 0)    \
    X(double, maxshot, 0)           \
    X(double, stutotal, 1)          \
    X(double, sleeping, 0)          \
    X(double, sleep_index, 5)       \
    X(double, lullabied, 0)         \
    X(double, singer, -4)           \
    X(double, song, -1)

class obj_stubbet_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_stubbet_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_stubbet_enemy, OBJ_STUBBET_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;

private:
    void talk();
    void attack();
    void acts();
    void eye();
    void shoot();
    void draw_eye(double bx);
};
