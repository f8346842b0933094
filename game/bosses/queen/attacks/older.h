// Older pieces of the queen's search and head attacks that her fight no longer makes: the first
// search window, a gun that fires lasers bouncing round the box, a flail that strikes once, a
// piece of junk a flail smashes into spades, a bouncing card with a hurting trail, a blinking
// head, and a wireframe drawing test.
#pragma once
#include <array>

#include "game/bosses/queen/attacks/search.h"
#include "game/bosses/queen/attacks/weapons.h"

// Shares its state numbers with the birthday window, whose draw runs the later stages, so the two
// must be changed together.
class obj_queen_search_window_old : public obj_queen_search_window_bday {
    VEL_OBJECT(obj_queen_search_window_old, obj_queen_search_window_bday)
public:
    void create() override;
    void draw() override;
};

// Steps left between a shot and the next aim; the turn itself is timed by the base's timer.
#define OBJ_QUEEN_SEARCH_GUN_OLD_FIELDS(X) \
    X(double, waittimer, 0)

class obj_queen_search_gun_old : public obj_queen_search_gun {
    VEL_OBJECT(obj_queen_search_gun_old, obj_queen_search_gun)
public:
    VEL_FIELDS(obj_queen_search_gun_old, OBJ_QUEEN_SEARCH_GUN_OLD_FIELDS)
    void create() override;
    void step() override;

private:
    // Also resets timer to 0, which is what sends step back from waiting to turning.
    void take_aim();
};

// bx and by hold the last three bends, newest first, and together with the head they define the
// whole beam. hitbox holds instance ids, not pointers; the laser owns those two bullets and has to
// destroy them.
#define OBJ_QUEEN_SEARCH_LASER_FIELDS(X)       \
    X(double, bounces, 0)                      \
    X(double, bouncecap, 4)                    \
    X((std::array<double, 3>), bx, {})         \
    X((std::array<double, 3>), by, {})         \
    X(double, left, 0)                         \
    X(double, right, 0)                        \
    X(double, top, 0)                          \
    X(double, bottom, 0)                       \
    X(double, started, 0)                      \
    X((std::array<double, 2>), hitbox, {-4, -4})

// A beam 100 px long whose head runs 10 px a frame round the box, bouncing off its walls.
class obj_queen_search_laser : public obj_collidebullet {
    VEL_OBJECT(obj_queen_search_laser, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_search_laser, OBJ_QUEEN_SEARCH_LASER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;

private:
    // Runs on the first step, after the creator has had its chance to set up the laser.
    void start();
    // Has to follow the update of the head and the bends, as it reads both.
    void place_hitboxes();
};

// side is -1 or 1 and sets which way the spiral turns. struck goes to 1 at the impact and stops
// the flail from moving or striking again.
#define OBJ_QUEEN_SEARCH_FLAIL_OLD_FIELDS(X) \
    X(double, side, 1)                      \
    X(double, struck, 0)

class obj_queen_search_flail_old : public obj_queen_search_flail {
    VEL_OBJECT(obj_queen_search_flail_old, obj_queen_search_flail)
public:
    VEL_FIELDS(obj_queen_search_flail_old, OBJ_QUEEN_SEARCH_FLAIL_OLD_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// The junk uses these only to pass them on to the spades it breaks into.
#define OBJ_QUEEN_SEARCH_JUNK_FIELDS(X) \
    X(double, damage, 8)                \
    X(double, target, 0)

class obj_queen_search_junk : public obj_bulletparent {
    VEL_OBJECT(obj_queen_search_junk, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_search_junk, OBJ_QUEEN_SEARCH_JUNK_FIELDS)
    void create() override;
    void step() override;
};

// trailx and traily form a ring of 20 positions: head, 0 to 19, is the next slot to write, and
// kept, up to 20, is how many of the newest are drawn.
#define OBJ_QUEEN_SOLITAIRE_FIELDS(X)     \
    X(double, bounced, 0)                 \
    X(double, stopped, 0)                 \
    X(double, head, 0)                    \
    X(double, kept, 0)                    \
    X((std::array<double, 20>), trailx, {}) \
    X((std::array<double, 20>), traily, {})

// Lives on after the card has left the view, until its trail has run out.
class obj_queen_solitaire : public obj_collidebullet {
    VEL_OBJECT(obj_queen_solitaire, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_solitaire, OBJ_QUEEN_SOLITAIRE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// blowing is an input that the head's own methods only read; wasblowing remembers it from the draw
// before, so its start and end can be noticed. heldspeed is 0 unless a freeze interrupted a
// running animation.
#define OBJ_QUEEN_BLOWINGHEAD_FIELDS(X) \
    X(double, scale, 0)                 \
    X(double, clock, 100)               \
    X(double, blowing, 0)               \
    X(double, blowtimer, 0)             \
    X(double, wasblowing, 0)            \
    X(double, heldspeed, 0)

class obj_queen_blowinghead : public obj_bulletparent {
    VEL_OBJECT(obj_queen_blowinghead, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_blowinghead, OBJ_QUEEN_BLOWINGHEAD_FIELDS)
    void create() override;
    void draw() override;
};

// points stores three coordinates per corner, so corner p starts at index p * 3.
#define OBJ_WIREFRAME_TEST_FIELDS(X)             \
    X((std::array<double, 3>), rotation, {})     \
    X((std::array<double, 24>), points, {})

class obj_wireframe_test : public eng::Instance {
    VEL_OBJECT(obj_wireframe_test, eng::Instance)
public:
    VEL_FIELDS(obj_wireframe_test, OBJ_WIREFRAME_TEST_FIELDS)
    void create() override;
    void draw() override {}
};
