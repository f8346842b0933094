// The trio's attack: a controller that reads the leader's solo track and, at fixed frames of
// it, orders two boomboxes under the box and three dancers above it to fire. The bullets
// follow the song wherever it is, never a frame count of their own.
#pragma once
#include <cstddef>

#include "game/battle/bullets/bullets.h"

class obj_monsterparent;

namespace music_chart {

// What one chart entry orders.
enum class Op : unsigned char { note, wave, dancers_single, dancers_all, dancers };

struct Entry {
    short frame;
    Op op;
    signed char forcedir;  // set before the order (2: leave it)
    signed char segments;  // both boomboxes' burst length set before the order (-1: leave it, 0: reset)
    signed char after;     // 1: forcedir = 0 and the bursts reset after the order
    signed char forcedir_after;  // set after the order (2: leave it)
};

const Entry* entries();
size_t size();

}  // namespace music_chart

#define OBJ_MUSICALBULLET_CONTROLLER_FIELDS(X) \
    X(double, forcedir, 0)                    \
    X(double, solotimerprevious, 0)           \
    X(double, damage, -1)                     \
    X(double, target, -1)                     \
    X(double, enemy_count, 1)                 \
    X(double, orders, 0)                      \
    X(double, lastorderframe, -1)

class obj_musicalbullet_controller : public obj_bulletgenparent {
    VEL_OBJECT(obj_musicalbullet_controller, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_musicalbullet_controller, OBJ_MUSICALBULLET_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
    // 0 note, 1 wave, 2 dancers.
    void user_event(int n) override;
    // The chart's orders of one solo-track frame.
    void run_frame(double frame);
};

#define OBJ_MUSICENEMY_BOOMBOX_FIELDS(X) \
    X(double, damage, -1)                \
    X(double, target, -1)                \
    X(double, makebullet, 0)             \
    X(double, singlenote, 0)             \
    X(double, type, 0)                   \
    X(double, lightningvary, 0)          \
    X(double, segmentcountmax, 0)        \
    X(double, segmentcount, 0)           \
    X(double, makelong, 0)               \
    X(double, makelongtimer, 9)          \
    X(double, angleoffset, 0)            \
    X(double, siner, 0)

class obj_musicenemy_boombox : public obj_bulletgenparent {
    VEL_OBJECT(obj_musicenemy_boombox, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_musicenemy_boombox, OBJ_MUSICENEMY_BOOMBOX_FIELDS)
    void create() override;
    void step() override;
    void reset_burst();
};

#define OBJ_MUSICENEMY_DANCER_FIELDS(X) \
    X(double, damage, -1)               \
    X(double, target, -1)               \
    X(double, headimage, 2)             \
    X(double, headframe, 0)             \
    X(double, active, 0)                \
    X(double, bultype, 0)               \
    X(double, bodyflip, 1)              \
    X(double, buffer, 0)                \
    X(double, siner, 0)                 \
    X(double, timer, 0)

class obj_musicenemy_dancer : public obj_bulletgenparent {
    VEL_OBJECT(obj_musicenemy_dancer, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_musicenemy_dancer, OBJ_MUSICENEMY_DANCER_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_MUSICAL_NOTE_BULLET_FIELDS(X) \
    X(double, timer, 0)                   \
    X(double, copymake, 0)                \
    X(double, grow, 0)                    \
    X(double, growtimer, 0)               \
    X(double, growb, 0)                   \
    X(double, bultype, 0)                 \
    X(double, destroyable, 1)             \
    X(double, destroypoints, 1)

class obj_musical_note_bullet : public obj_collidebullet {
    VEL_OBJECT(obj_musical_note_bullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_musical_note_bullet, OBJ_MUSICAL_NOTE_BULLET_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_MUSICAL_NOTE_BULLET_SEGMENT_FIELDS(X) \
    X(double, timer, 0)                           \
    X(double, destroyable, 1)                     \
    X(double, destroypoints, 1)

class obj_musical_note_bullet_segment : public obj_collidebullet {
    VEL_OBJECT(obj_musical_note_bullet_segment, obj_collidebullet)
public:
    VEL_FIELDS(obj_musical_note_bullet_segment, OBJ_MUSICAL_NOTE_BULLET_SEGMENT_FIELDS)
    void create() override;
    void step() override;
};

// The set a member builds at its wave frame: the controller at the member, the boomboxes
// under the box and the dancers above it, all with the member's damage and target.
void music_wave_make(obj_monsterparent& member);
