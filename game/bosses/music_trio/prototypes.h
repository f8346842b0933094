// The music battle's older attack, kept for authoring: a controller that drops notes down
// eight lanes so each lands exactly on a beat of the battle song, and the notes themselves,
// which follow the song's position and give up if it jumps while they are low on screen.
#pragma once
#include <array>
#include <vector>

#include "game/battle/bullets/bullets.h"

#define OBJ_MUSICALBATTLEBULLET_FIELDS(X) \
    X(double, varianty, 0)                \
    X(double, init, 0)                    \
    X(double, failed, 0)                  \
    X(double, bulletType, 0)              \
    X(double, yTarget, 280)               \
    X(double, soundTimeStep, 0)           \
    X(double, spb, 1)                     \
    X(double, bpf, 1.0 / 30)              \
    X(double, beats, 0)                   \
    X(double, beatMax, 0)                 \
    X(double, targetBeat, 0)              \
    X(double, instrument, -1)             \
    X(double, frames, 50)                 \
    X(double, framesAway, 0)              \
    X(double, starty, -40)

class obj_musicalbattlebullet : public obj_collidebullet {
    VEL_OBJECT(obj_musicalbattlebullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_musicalbattlebullet, OBJ_MUSICALBATTLEBULLET_FIELDS)
    void create() override;
    void step() override;
};

// The little note a landed bullet leaves: it hops up and falls away.
class obj_musicalbattlenote : public eng::Instance {
    VEL_OBJECT(obj_musicalbattlenote, eng::Instance)
public:
    void create() override;
    void step() override;
};

// Lanes: 8 values, 1 a note, 2 a note that starts 300 px higher; it lands `beats_ahead`
// beats after the next whole beat of the battle song, after `frames` frames of travel.
void scr_musicalbattlebullet(const std::array<double, 8>& lanes, double beats_ahead, double frames);

#define OBJ_MUSICALBULLET_CONTROLLER_OLD_FIELDS(X) \
    X(double, difficulty, 0)                       \
    X(double, made, 0)                             \
    X(double, timer, 0)                            \
    X(double, con, 0)

class obj_musicalbullet_controller_old : public obj_bulletgenparent {
    VEL_OBJECT(obj_musicalbullet_controller_old, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_musicalbullet_controller_old, OBJ_MUSICALBULLET_CONTROLLER_OLD_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_MUSICAL_RING_BULLET_FIELDS(X) \
    X(double, innerradius, 31)            \
    X(double, innerwidth, 2)              \
    X(double, outerradius, 75)            \
    X(double, outerwidth, 4)              \
    X(double, innercolor, 65280)          \
    X(double, inneralpha, 0)              \
    X(double, outeralpha, 0)              \
    X(double, timer, 0)                   \
    X(double, con, 0)                     \
    X(double, times, 1)                   \
    X(double, bullettimer, 0)             \
    X(double, bullettimermax, 3)          \
    X(double, angleoffset, 0)             \
    X(double, bullettype, 0)              \
    X(double, volleys, 0)

// A musician's head with a ring that closes on it and fires notes when it has closed. The
// kinds differ in warm-up, head, volley and repeats.
class obj_musical_ring_bullet : public obj_bulletgenparent {
    VEL_OBJECT(obj_musical_ring_bullet, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_musical_ring_bullet, OBJ_MUSICAL_RING_BULLET_FIELDS)
    void create() override;
    void draw() override;
    virtual bool fast() const { return false; }
    virtual bool multiple() const { return false; }
    virtual bool multiple_old() const { return false; }

private:
    void fire();
};
class obj_musical_ring_bullet_fast : public obj_musical_ring_bullet {
    VEL_OBJECT(obj_musical_ring_bullet_fast, obj_musical_ring_bullet)
public:
    bool fast() const override { return true; }
};
class obj_musical_ring_bullet_multiple : public obj_musical_ring_bullet {
    VEL_OBJECT(obj_musical_ring_bullet_multiple, obj_musical_ring_bullet)
public:
    void create() override;
    bool multiple() const override { return true; }
};
class obj_musical_ring_bullet_multiple_old : public obj_musical_ring_bullet {
    VEL_OBJECT(obj_musical_ring_bullet_multiple_old, obj_musical_ring_bullet)
public:
    void create() override;
    bool multiple_old() const override { return true; }
};

#define OBJ_MUSICGUYS_TRUMPET_FIELDS(X) \
    X(double, mode, 1)                  \
    X(double, siner, 0)                 \
    X(double, timer, 0)                 \
    X(double, shotcount, 0)             \
    X(double, amp, 0)

// A trumpet that blows a wavy stream of spades across the box.
class obj_musicguys_trumpet : public obj_bulletgenparent {
    VEL_OBJECT(obj_musicguys_trumpet, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_musicguys_trumpet, OBJ_MUSICGUYS_TRUMPET_FIELDS)
    void create() override;
    void step() override;

    std::vector<int> shot;          // its bullets, oldest first
    std::vector<double> singletimer;  // each bullet's age
};

#define OBJ_MUSICAL_PATH_BULLET_FIELDS(X) \
    X(double, route, -1)                  \
    X(double, headalpha, 0)               \
    X(double, inneralpha, 0)              \
    X(double, outeralpha, 0)              \
    X(double, outerradius, 75)            \
    X(double, con, 0)                     \
    X(double, timer, 0)

// A head that flies a fixed route, shown beforehand by a trail of dots, and bursts into six
// notes at its end: an arch to the right, or (the second kind) a zigzag upward.
class obj_musical_path_bullet : public obj_bulletgenparent {
    VEL_OBJECT(obj_musical_path_bullet, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_musical_path_bullet, OBJ_MUSICAL_PATH_BULLET_FIELDS)
    void create() override;
    void draw() override;
    void cleanup() override;
    virtual bool zigzag() const { return false; }
};
class obj_musical_path_bullet2 : public obj_musical_path_bullet {
    VEL_OBJECT(obj_musical_path_bullet2, obj_musical_path_bullet)
public:
    bool zigzag() const override { return true; }
};

#define OBJ_MUSICAL_PATH_TRAJECTORY_FIELDS(X) X(double, timer, 0)

// Runs the route ahead of its head at 10 px a frame, leaving a dot every 3 frames.
class obj_musical_path_trajectory : public eng::Instance {
    VEL_OBJECT(obj_musical_path_trajectory, eng::Instance)
public:
    VEL_FIELDS(obj_musical_path_trajectory, OBJ_MUSICAL_PATH_TRAJECTORY_FIELDS)
    void step() override;
    void draw() override {}
    void path_end() override { instance_destroy(); }
};

#define OBJ_MUSICAL_PATH_DOT_FIELDS(X) X(double, timer, 0)

class obj_musical_path_dot : public eng::Instance {
    VEL_OBJECT(obj_musical_path_dot, eng::Instance)
public:
    VEL_FIELDS(obj_musical_path_dot, OBJ_MUSICAL_PATH_DOT_FIELDS)
    void step() override;
};
