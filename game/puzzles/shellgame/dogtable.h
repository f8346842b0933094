// The dog that carries a table, ridden by the party: it runs up and down by itself, faster and
// faster, while the player steers it sideways; covered platters it touches are knocked flying
// and the dining hall's butlers flee from it or are bowled over. The third dining room makes it
// when the party boards it; the dining hall starts it again at the bottom of the hall and lets
// the party dismount at the far end.
#pragma once
#include "engine/core/instance.h"
#include "game/cutscene/scene_fields.h"

class obj_saucer;
class obj_solidenemy;

#define OBJ_DOGTABLE_CONTROLLED_FIELDS(X) \
    X(double, active, 1)                  \
    X(double, vertState, 0)               \
    X(double, hsp, 0)                     \
    X(double, maxvspeed, 24)              \
    X(double, realmaxvspeed, 36)          \
    X(double, halfmaxvspeed, 18)          \
    X(double, pauseInit, 0)               \
    X(double, memvspeed, 0)               \
    X(double, memhsp, 0)                  \
    X(double, memhspeed, 0)               \
    X(double, ctimer, 0)                  \
    X(double, drawtype, 0)                \
    X(double, drawcustom, 0)              \
    X(double, vrlspr, -1)                 \
    X(double, zuspr, -1)                  \
    X(double, akspr, -1)                  \
    X(double, dogimagespeed, 0)

class obj_dogtable_controlled : public eng::Instance {
    VEL_OBJECT(obj_dogtable_controlled, eng::Instance)
public:
    obj_dogtable_controlled();
    VEL_FIELDS(obj_dogtable_controlled, OBJ_DOGTABLE_CONTROLLED_FIELDS)
    void begin_step() override;
    void draw() override;
    void on_lid(obj_saucer& lid);
    void on_end(obj_solidenemy& end);

    // The sprites the riders show while nobody else sets them.
    static int default_sprite(int rider);

private:
    void steer(bool in_hall);
};

#define OBJ_SAUCERTABLE_KNOCKED_FIELDS(X) \
    X(double, con, 0)                     \
    X(double, verticalDirection, 0)       \
    X(double, horizontalDirection, 0)     \
    X(double, spd, 16)                    \
    X(double, hsp, 0)                     \
    X(double, timer, 0)

// A platter knocked over: it flies off diagonally, away from the table, and fades.
class obj_saucerTable_knocked : public eng::Instance {
    VEL_OBJECT(obj_saucerTable_knocked, eng::Instance)
public:
    obj_saucerTable_knocked();
    VEL_FIELDS(obj_saucerTable_knocked, OBJ_SAUCERTABLE_KNOCKED_FIELDS)
    void create() override;
    void step() override;
};

// A knocked platter where a table touched `lid`; the lid is gone.
void dogtable_knock(obj_saucer& lid);

#define OBJ_SCARABLETUXLET_FIELDS(X)    \
    X(std::string, dir, "left")         \
    X(double, init, 0)                  \
    X(double, con, 0)                   \
    X(double, distance, 999)            \
    X(double, distancechecker, 400)     \
    X(double, verticalDirection, 0)     \
    X(double, horizontalDirection, 0)   \
    X(double, timer, 0)

// A butler of the dining hall: it runs for the side it faces when the table comes near.
class obj_scarableTuxlet : public eng::Instance {
    VEL_OBJECT(obj_scarableTuxlet, eng::Instance)
public:
    obj_scarableTuxlet();
    VEL_FIELDS(obj_scarableTuxlet, OBJ_SCARABLETUXLET_FIELDS)
    void create() override;
    void step() override;
    void on_table(obj_dogtable_controlled& table);
};

#define OBJ_CONTROLLER_DININGHALL_FIELDS(X) \
    X(double, con, 0)                       \
    X(double, memx, 0)                      \
    X(double, memy, 0)                      \
    X(double, remdog, eng::noone)           \
    X(double, dog, eng::noone)              \
    X(double, dogtable, eng::noone)         \
    X(bool, tablespawn, false)              \
    CUTSCENE_PARTY_ACTOR_FIELDS(X)

// The dining hall's ride: the table starts at the bottom of the hall, the player steers it up
// to the end marker, and the party jumps off.
class obj_controller_dininghall : public eng::Instance {
    VEL_OBJECT(obj_controller_dininghall, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dininghall, OBJ_CONTROLLER_DININGHALL_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}

    // Where the table starts in this hall: the bottom of its long floor.
    static double start_y();
};

// The player's instance and the followers shown or hidden while they ride.
void dogtable_riders_visible(bool on);
