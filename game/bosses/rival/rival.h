// The rival on the roller coaster: the set-up that opens his battle without the usual start,
// and the enemy himself. He talks in his story order, attacks in a fixed rotation, answers
// "Bump" and "BumpX" with bump rides of the carts, and ends every battle with his own closing:
// no rewards, no victory text, then the battle is won.
#pragma once
#include "game/battle/enemy/enemy.h"

#define OBJ_ULWICK_ENCOUNTER_SETUP_FIELDS(X) \
    X(double, state, 0)                      \
    X(double, fightcon, 2)                   \
    X(double, counttimer, 0)                 \
    X(double, count, 0)                      \
    X(double, encounterflag, 0)

class obj_ulwick_encounter_setup : public eng::Instance {
    VEL_OBJECT(obj_ulwick_encounter_setup, eng::Instance)
public:
    VEL_FIELDS(obj_ulwick_encounter_setup, OBJ_ULWICK_ENCOUNTER_SETUP_FIELDS)
    void step() override;
    void draw() override {}
};

#define OBJ_ULWICKB_ENEMY_FIELDS(X)       \
    X(double, init, 0)                    \
    X(double, vrellcoaster, 0)            \
    X(double, zuncoaster, 0)              \
    X(double, akwcoaster, 0)              \
    X(double, vrellgo, 0)                 \
    X(double, zunkago, 0)                 \
    X(double, akwengo, 0)                 \
    X(double, rideactgo, 0)               \
    X(double, bumpactstarted, 0)          \
    X(double, bumpactfast, 0)             \
    X(double, bumpwait, 0)                \
    X(double, dialoguecon, 0)             \
    X(double, nitro, 0)                   \
    X(double, premonition, 0)             \
    X(double, attackorder, 0)             \
    X(double, rr, 0)                      \
    X(double, balloonorder, 0)            \
    X(double, ballooncon, 0)              \
    X(double, bumpedfirsttime, 0)         \
    X(double, bumpedpast50percent, 0)     \
    X(double, forcedefaultballoon, 0)     \
    X(double, talkedcon, 0)               \
    X(double, endcon, 0)                  \
    X(double, endtime, 0)

class obj_ulwickb_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_ulwickb_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_ulwickb_enemy, OBJ_ULWICKB_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    // The bump ride the accepted Bumps ask for: carts given their go signals.
    void start_ride();

private:
    void reveal();
    void talk();
    void attack();
    void acts();
    void closing();
};

// The attack names of the rival's rotation, by his `rr` (0 Tornado, 1 SpearBlast, 2 Chirashi),
// with the pattern type each asks the shared controller for.
const char* rival_attack_name(int rr);
int rival_attack_type(int rr);
