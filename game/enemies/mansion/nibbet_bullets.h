// The mice's patterns: a ring of eight holes that lets critters out across the box, and a
// cursor that retraces the heart's own path a little behind it, leaving a short hurting trail.
// The trail piece is a general short-lived hitbox other attacks make too.
#pragma once
#include <array>

#include "game/battle/bullets/bullets.h"

#define OBJ_NIBBET_HOLES_FIELDS(X)                \
    X(double, damage, -1)                         \
    X(double, target, -1)                         \
    X(double, grazepoints, -1)                    \
    X(double, timepoints, -1)                     \
    X(double, inv, -1)                            \
    X(eng::Value, element, 0.0)                   \
    X(double, holeoffset, 36)                     \
    X(double, sideoffset, 100)                    \
    X((std::array<double, 8>), nibbethole, {})    \
    X(double, timer, 0)                           \
    X(double, nibbetqueue, 0)                     \
    X(double, bignibbet, 0)                       \
    X(double, preptimer, 5)                       \
    X(double, dontcreatemouse, 0)

// Harmless itself: it only hands its contract on to the critters it lets out.
class obj_nibbet_holes : public obj_bulletparent {
    VEL_OBJECT(obj_nibbet_holes, obj_bulletparent)
public:
    VEL_FIELDS(obj_nibbet_holes, OBJ_NIBBET_HOLES_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void end_step() override;

private:
    void open(bool paint);
};

namespace nibbet {
// Where hole h is relative to the holes, for side -1 or +1, and the direction its critter runs.
void hole(int h, double side, double& dx, double& dy, double& dir);
}  // namespace nibbet

#define OBJ_NIBBET_CRITTER_FIELDS(X) \
    X(double, initialspeed, 0)       \
    X(double, eyetimer, 0)           \
    X(double, init, 0)               \
    X(bool, big, false)              \
    X(bool, stuck, false)

class obj_nibbet_critter : public obj_regularbullet {
    VEL_OBJECT(obj_nibbet_critter, obj_regularbullet)
public:
    VEL_FIELDS(obj_nibbet_critter, OBJ_NIBBET_CRITTER_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
    void end_step() override;

private:
    void eyes(bool paint);
};

#define OBJ_NIBBET_CURSOR_FOLLOW_FIELDS(X)         \
    X(double, followindexmax, 33)                  \
    X((std::array<double, 34>), heartposx, {})     \
    X((std::array<double, 34>), heartposy, {})     \
    X(double, followindex, 0)                      \
    X(double, timer, 0)                            \
    X(double, entrytime, 33)                       \
    X(double, maxx, 0)                             \
    X(double, maxy, 0)

class obj_nibbet_cursor_follow : public obj_collidebullet {
    VEL_OBJECT(obj_nibbet_cursor_follow, obj_collidebullet)
public:
    VEL_FIELDS(obj_nibbet_cursor_follow, OBJ_NIBBET_CURSOR_FOLLOW_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
};

#define OBJ_NIBBET_CURSOR_TRAIL_FIELDS(X) X(double, lifetime, 6)

class obj_nibbet_cursor_trail : public obj_collidebullet {
    VEL_OBJECT(obj_nibbet_cursor_trail, obj_collidebullet)
public:
    VEL_FIELDS(obj_nibbet_cursor_trail, OBJ_NIBBET_CURSOR_TRAIL_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_PLAYER_TRAIL_FIELDS(X) X(double, type, 1)

// Grey dots where the cursor is about to go.
class obj_player_trail : public obj_bulletparent {
    VEL_OBJECT(obj_player_trail, obj_bulletparent)
public:
    VEL_FIELDS(obj_player_trail, OBJ_PLAYER_TRAIL_FIELDS)
    void create() override;
    void draw() override;
};
