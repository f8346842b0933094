// The sparring battle: Akwen as an enemy, teaching dodging and then the commands.
#pragma once
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/speech.h"
#include "game/enemies/obj_baseenemy.h"

#define OBJ_AKWENENEMY_FIELDS(X)  \
    X(double, plot, 0)            \
    X(double, attackcon, 0)       \
    X(double, vrellhp, 0)         \
    X(double, dummyhp, 0)         \
    X(double, myhp, 0)            \
    X(double, misstime, 0)        \
    X(double, hittime, 0)         \
    X(double, hitdum, 0)          \
    X(double, defendtime, 0)      \
    X(double, hugtime, 0)         \
    X(double, won, 0)             \
    X(double, dial, 0)            \
    X(double, k, -4)              \
    X(double, firstframe, 1)

class obj_akwenenemy : public obj_placeholderenemy {
    VEL_OBJECT(obj_akwenenemy, obj_placeholderenemy)
public:
    VEL_FIELDS(obj_akwenenemy, OBJ_AKWENENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void lesson();
    void react(TalkLines& m);
    void acts();
};

// Starts the sparring battle from the field: the tutorial's dummy in enemy slot 0 and Akwen
// beside it in slot 1. No encounter row places him, so the battle fills that slot itself.
void scr_sparring_battle();

#define OBJ_AKWENBULLET_FIELDS(X)  \
    X(double, special, 0)          \
    X(double, launch_in, 0)

class obj_akwenbullet : public obj_collidebullet {
    VEL_OBJECT(obj_akwenbullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_akwenbullet, OBJ_AKWENBULLET_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
};

// Akwen speaks next in the battle box, with that expression.
void akwen_voice(double expression);
