// The flying heart: the boss's heart bursts from its chest and flies out on a wire, rings of
// bullets at the end of each flight, up to ten flights, framed by rows of waving hands. Shots
// wear it down and shorten the turn.
#pragma once
#include "game/bosses/finalform/attacks/ffa_common.h"

// con is 0 while opening and 1 while closing; the heart's destroy event makes the change. closing
// marks that the one-time part of the second phase has run.
#define OBJ_JNEO_HEARTATTACK_INTRO_FIELDS(X) \
    X(double, con, 0)                        \
    X(double, timer, 0)                      \
    X(double, chestoriginx, 0)               \
    X(double, chestoriginy, 0)               \
    X(double, chestsprite, -1)               \
    X(double, headsprite, -1)                \
    X(double, closing, 0)

class obj_jneo_heartattack_intro : public obj_bulletparent {
    VEL_OBJECT(obj_jneo_heartattack_intro, obj_bulletparent)
public:
    VEL_FIELDS(obj_jneo_heartattack_intro, OBJ_JNEO_HEARTATTACK_INTRO_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

// con is the flight state: 0 outward, 2 returning, 2.1 hidden between flights, 3 defeated.
// shootcon runs beside it, since style 2 fires while returning. The health, speed scaling,
// difficulty and flight count given here hold only when no boss is found.
#define OBJ_JNEO_HEARTATTACK_FIELDS(X)  \
    X(double, heart_health, 25)         \
    X(double, heart_speed_scaling, 2)   \
    X(double, difficulty, 0)            \
    X(double, movementstyle, 1)         \
    X(double, attackcount, 10)          \
    X(double, con, 0)                   \
    X(double, shootcon, 0)              \
    X(double, shoottimer, 0)            \
    X(double, rand_angle, 0)            \
    X(double, bustertimer, 0)           \
    X(double, flyingheadtimer, 0)       \
    X(double, aim, 0)                   \
    X(double, shakex, 0)                \
    X(double, shakey, 0)                \
    X(double, defeatedtimer, 0)         \
    X(double, turndistance, 152)        \
    X(double, busterstopped, 0)

class obj_jneo_heartattack : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_heartattack, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_heartattack, OBJ_JNEO_HEARTATTACK_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void alarm_event(int n) override;
    void draw() override;
    void destroy() override;
    void shot_hit(obj_yheart_shot& s) override;

private:
    // Fires ring n of a volley, from 0 to 2.
    void ring(int n);
    // Removes the spawner, heads, ring bullets and arm shots, but leaves the heart itself.
    void clear_wave();
    // Only starts the ending: step plays it out over about 60 steps and then destroys the heart,
    // which triggers the closing.
    void defeat();
};

// con is 0 flying out and 1 flying home. A shard never removes itself while con is 0; it waits
// unseen for the intro to call it back.
#define OBJ_JNEO_HEARTATTACK_GLASS_SHARD_FIELDS(X) \
    X(double, con, 0)                              \
    X(double, timer, 1)

class obj_jneo_heartattack_glass_shard : public eng::Instance {
    VEL_OBJECT(obj_jneo_heartattack_glass_shard, eng::Instance)
public:
    VEL_FIELDS(obj_jneo_heartattack_glass_shard, OBJ_JNEO_HEARTATTACK_GLASS_SHARD_FIELDS)
    void create() override;
    void step() override;
};

// Does all its work in create and then merely exists until the hands are told to leave.
class obj_jneo_sine_hand_controller : public obj_bulletparent {
    VEL_OBJECT(obj_jneo_sine_hand_controller, obj_bulletparent)
public:
    void create() override;
    void draw() override {}
};

// resty has to be set by whoever creates the hand, since step overwrites y from it. con 1 starts
// the fade out.
#define OBJ_JNEO_SINE_HAND_FIELDS(X) \
    X(double, con, 0)                \
    X(double, siner, 0)              \
    X(double, resty, 0)

class obj_jneo_sine_hand : public obj_bulletparent {
    VEL_OBJECT(obj_jneo_sine_hand, obj_bulletparent)
public:
    VEL_FIELDS(obj_jneo_sine_hand, OBJ_JNEO_SINE_HAND_FIELDS)
    void create() override;
    void step() override;
};

// Counts steps to slow the spin, from 3.9 degrees a step downward.
#define OBJ_JNEO_HEART_DEFEATED_FX_FIELDS(X) X(double, timer, 0)

class obj_jneo_heart_defeated_fx : public eng::Instance {
    VEL_OBJECT(obj_jneo_heart_defeated_fx, eng::Instance)
public:
    VEL_FIELDS(obj_jneo_heart_defeated_fx, OBJ_JNEO_HEART_DEFEATED_FX_FIELDS)
    void create() override;
    void step() override;
};
