// The Queen's portraits on the mansion walls: the ones that rest, flash and breathe a fan of
// flames downwards (their flames hurt only where the room exposes the heart), and the ones
// the player turns over or presses as switches. Both laugh on one moment of the area song.
#pragma once
#include <string>

#include "game/hazards/bullet_zone.h"
#include "game/overworld/interact.h"

#define OBJ_QUEENART_MONA_FIELDS(X)  \
    X(double, type, 0)               \
    X(double, movetype, 0)           \
    X(double, active, 1)             \
    X(bool, decorative, false)       \
    X(eng::Value, extflag, 0.0)      \
    X(double, con, 0)                \
    X(double, timer, 0)              \
    X(double, laughtimer, 0)         \
    X(double, movesiner, 0)          \
    X(double, flashamt, 0)           \
    X(double, flameangle, -45)       \
    X(double, flameanglemax, 45)     \
    X(double, bossid, -4)            \
    X(double, flamesfx, 0)           \
    X(double, trackpos, 0)           \
    X(double, flamesound, -1)

class obj_queenart_mona : public eng::Instance {
    VEL_OBJECT(obj_queenart_mona, eng::Instance)
public:
    obj_queenart_mona();
    VEL_FIELDS(obj_queenart_mona, OBJ_QUEENART_MONA_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void breathe();
};

#define OBJ_QUEENARTFIRE_FIELDS(X) \
    X(double, growamt, 0)          \
    X(double, fadespeed, 0)

class obj_queenartfire : public obj_overworldbulletparent {
    VEL_OBJECT(obj_queenartfire, obj_overworldbulletparent)
public:
    obj_queenartfire();
    VEL_FIELDS(obj_queenartfire, OBJ_QUEENARTFIRE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_QUEENART_RED_FIELDS(X)   \
    X(bool, flippable, true)         \
    X(bool, isswitch, false)         \
    X(double, skip, 0)               \
    X(bool, decorative, false)       \
    X(double, dontshine, 1)          \
    X(int, spriteindex1, -1)         \
    X(int, spriteindex2, -1)         \
    X(bool, flip, false)             \
    X(double, flipcon, 0)            \
    X(bool, flipped, false)          \
    X(double, fliptimer, 0)          \
    X(double, flipfactor, 0.8)       \
    X(double, con, 0)                \
    X(double, laughtimer, 0)         \
    X(double, shine, -4)             \
    X(double, noroom, 0)             \
    X(std::string, itemname, "")

class obj_queenart_red : public obj_interactable {
    VEL_OBJECT(obj_queenart_red, obj_interactable)
public:
    obj_queenart_red();
    VEL_FIELDS(obj_queenart_red, OBJ_QUEENART_RED_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;
    void end_step() override;

private:
    void press_switch();
    void run_flip(bool paint);
};

// Whether the area song is at the moment the portraits laugh.
bool queenart_laugh_moment(double& trackpos);
