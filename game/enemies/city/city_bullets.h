// The bullets of the ambulance and the virus, which act on one another: syringes stop needles,
// pop viruses and destroy invader shots; invader shots blow police cars up; needles infect the
// bullets they touch. Each rule is written in the bullet that acts.
#pragma once
#include <array>

#include "game/battle/bullets/bullets.h"

#define OBJ_UFOZZLE_VACCINE_FIELDS(X) X(double, topspeed, 0)

class obj_ufozzle_vaccine : public obj_collidebullet {
    VEL_OBJECT(obj_ufozzle_vaccine, obj_collidebullet)
public:
    VEL_FIELDS(obj_ufozzle_vaccine, OBJ_UFOZZLE_VACCINE_FIELDS)
    void create() override;
    void begin_step() override;
    void step() override;
    // Stopped by a needle (or a virus): it remembers the speed to get back to.
    void stop(bool remember);
};

#define OBJ_UFOZZLE_STREET_FIELDS(X)      \
    X(double, boxTop, 0)                  \
    X(double, boxLeft, 0)                 \
    X(double, nexty, 0)                   \
    X(double, driveSpeed, 6)              \
    X(double, carhit, 0)                  \
    X(double, hitcheck, 0)                \
    X(double, lastLeftCarSpeed, 99)       \
    X(double, lastRightCarSpeed, 99)      \
    X(double, lastside, 1)                \
    X(double, anti_cheese, 0)             \
    X(double, heart_xstart, 0)            \
    X(double, cheese_timer, 0)

// The road scrolling in the box during "CarChase"; it keeps the score of "Avoid" and "GetHit".
class obj_ufozzle_street : public obj_bulletparent {
    VEL_OBJECT(obj_ufozzle_street, obj_bulletparent)
public:
    VEL_FIELDS(obj_ufozzle_street, OBJ_UFOZZLE_STREET_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
};

#define OBJ_UFOZZLE_POLICECAR_FIELDS(X)  \
    X(double, state, 0)                  \
    X(double, boxTop, 0)                 \
    X(double, boxBottom, 0)              \
    X(double, boxLeft, 0)                \
    X(double, laneTimer, 0)              \
    X(double, previousLane, 0)           \
    X(double, lane, 0)                   \
    X(double, initialSpeed, 0)           \
    X(bool, turnSignal, false)           \
    X(bool, init, false)                 \
    X(double, wall_destroy, 1)

class obj_ufozzle_policecar : public obj_collidebullet {
    VEL_OBJECT(obj_ufozzle_policecar, obj_collidebullet)
public:
    VEL_FIELDS(obj_ufozzle_policecar, OBJ_UFOZZLE_POLICECAR_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
};

class obj_ufozzle_cactus : public obj_collidebullet {
    VEL_OBJECT(obj_ufozzle_cactus, obj_collidebullet)
public:
    void create() override;
    void step() override;
    void draw() override;
};

class obj_ufozzle_explosion : public obj_collidebullet {
    VEL_OBJECT(obj_ufozzle_explosion, obj_collidebullet)
public:
    void create() override;
    void begin_step() override;
    void animation_end() override;
    void draw() override;
};

#define OBJ_POBA_INVADERFLEET_FIELDS(X)     \
    X(double, fleetsize, 3)                 \
    X(double, fleetspeed, 1)                \
    X(double, caralert, 0)                  \
    X(double, moveinterval, 30)             \
    X(double, lborder, 0)                   \
    X(double, rborder, 640)                 \
    X(double, movedirection, 8)             \
    X(double, timer, 0)                     \
    X(double, damage, 8)                    \
    X(double, target, 0)                    \
    X(double, grazepoints, 4)               \
    X(double, targetB, 0)                   \
    X(double, shottimer, 20)                \
    X(bool, bigshot, false)                 \
    X((std::array<double, 3>), boys, {})    \
    X(double, init, 0)

// One row of invaders: it steps them sideways, drops at its borders and orders their shots.
class obj_poba_invaderfleet : public obj_bulletparent {
    VEL_OBJECT(obj_poba_invaderfleet, obj_bulletparent)
public:
    VEL_FIELDS(obj_poba_invaderfleet, OBJ_POBA_INVADERFLEET_FIELDS)
    void create() override;
    void step() override;

private:
    void first_frame();
};

#define OBJ_POBA_INVADER_FIELDS(X)  \
    X(double, shotready, 0)         \
    X(double, flashtimer, 0)        \
    X(double, caralert, 0)          \
    X(bool, bigshot, false)

class obj_poba_invader : public obj_collidebullet {
    VEL_OBJECT(obj_poba_invader, obj_collidebullet)
public:
    VEL_FIELDS(obj_poba_invader, OBJ_POBA_INVADER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

class obj_poba_invaderbullet : public obj_collidebullet {
    VEL_OBJECT(obj_poba_invaderbullet, obj_collidebullet)
public:
    void create() override;
    void step() override;
    void animation_end() override;
};

#define OBJ_POBA_NEEDLE_FIELDS(X)           \
    X(bool, spawning, true)                 \
    X(double, spawnVirus, 1)                \
    X(double, virus_timer, 0)               \
    X(double, countdown, 0)                 \
    X(double, infection, 0)                 \
    X(double, targetx, 0)                   \
    X(double, targety, 0)                   \
    X(double, targetsprite, -1)             \
    X(double, targetimage, 0)               \
    X(double, poisoncolor, 14438399)        \
    X(double, flash, 0)                     \
    X(double, wall_destroy, 1)

// The virus's needle: it appears, then flies in from the side gathering speed; what it stabs
// turns into a virus.
class obj_poba_needle : public obj_collidebullet {
    VEL_OBJECT(obj_poba_needle, obj_collidebullet)
public:
    VEL_FIELDS(obj_poba_needle, OBJ_POBA_NEEDLE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
    void animation_end() override;
    // Stopped for good: no virus comes of it.
    void disarm(double anim);
    // Infects another bullet: records it, turns it into a virus-to-be, destroys it.
    void infect(obj_collidebullet& b, bool burst);
};

class obj_pobapobaden_virus : public obj_collidebullet {
    VEL_OBJECT(obj_pobapobaden_virus, obj_collidebullet)
public:
    void create() override;
    void step() override;
};

#define OBJ_POBA_POISON_EFFECT_FIELDS(X)  \
    X(double, maxradius, 40)              \
    X(double, minradius, 0)               \
    X(double, growtime, 30)               \
    X(double, color, 8421504)             \
    X(double, timer, 0)                   \
    X(double, radius, 0)                  \
    X(double, nextradius, 0)

// The poison ring of a needle that stabbed the heart: needles it reaches turn into viruses.
class obj_poba_poison_effect : public obj_bulletparent {
    VEL_OBJECT(obj_poba_poison_effect, obj_bulletparent)
public:
    VEL_FIELDS(obj_poba_poison_effect, OBJ_POBA_POISON_EFFECT_FIELDS)
    void step() override;
    void draw() override;
};
