// The mansion's electronic stray cat: meows in a balloon, throws yarn in high arcs or sings
// chains of growing meows, and is petted and calmed by ACTs that mostly reach every enemy.
// Tied to the cat manager: she may silence it or make it join her quiz.
#pragma once
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"

#define OBJ_ZINKAT_ENEMY_FIELDS(X) \
    X(bool, petted, false)         \
    X(double, sact_count, 0)       \
    X(double, nact_count, 0)       \
    X(double, ract_count, 0)       \
    X(double, rr, 0)

class obj_zinkat_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_zinkat_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_zinkat_enemy, OBJ_ZINKAT_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void turn();
    void acts();
};

#define OBJ_YARNMAKER_FIELDS(X)   \
    X(double, scale, 0)           \
    X(double, state, 0)           \
    X(double, dont, 1)            \
    X(double, childspeed, 0)      \
    X(double, childgravity, 0.6)

// A yarn ball forming: grows in, spinning, over ten frames, then throws the ball.
class obj_yarnmaker : public obj_collidebullet {
    VEL_OBJECT(obj_yarnmaker, obj_collidebullet)
public:
    VEL_FIELDS(obj_yarnmaker, OBJ_YARNMAKER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// The thrown yarn ball: may fly above the view and fall back; leaves at the sides and bottom.
class obj_yarnbullet : public obj_regularbullet {
    VEL_OBJECT(obj_yarnbullet, obj_regularbullet)
public:
    void step() override;
};

#define OBJ_ZINKAT_MEOWING_FIELDS(X) \
    X(double, loop, 1)               \
    X(double, creator, 0)

// The cat's singing pose, standing in for it while its meows fly.
class obj_zinkat_meowing : public obj_bulletparent {
    VEL_OBJECT(obj_zinkat_meowing, obj_bulletparent)
public:
    VEL_FIELDS(obj_zinkat_meowing, OBJ_ZINKAT_MEOWING_FIELDS)
    void create() override;
    void animation_end() override;
    void destroy() override;
};

// One "meow": grows as it flies; a hit while the manager's quiz runs counts against the quiz.
class obj_zinkat_soundwave : public obj_regularbullet {
    VEL_OBJECT(obj_zinkat_soundwave, obj_regularbullet)
public:
    void step() override;
    void user_event(int n) override;
};
