// The queen's stalls: a wave can freeze like a stream that is buffering, every piece standing
// still in grey while a bar fills over the box and the battle music keeps jumping back; then
// everything moves on. Also the shots her exploding heads fire (one kind heals) and the two
// effect pieces of the frozen look.
#pragma once
#include "game/battle/bullets/bullets.h"

constexpr double queen_grey = 8421504;

#define OBJ_QUEEN_BUFFERCONTROLLER_FIELDS(X) \
    X(double, buffering, 0)                  \
    X(double, bufferbar, 0)                  \
    X(double, bufferdelay, 90)               \
    X(double, bufferduration, 75)            \
    X(double, songtime, 0)

class obj_queen_buffercontroller : public eng::Instance {
    VEL_OBJECT(obj_queen_buffercontroller, eng::Instance)
public:
    VEL_FIELDS(obj_queen_buffercontroller, OBJ_QUEEN_BUFFERCONTROLLER_FIELDS)
    void step() override;
    void draw() override;
};

// True exactly while a stall is on.
bool scr_queen_buffercheck();
// A piece that only stops during a stall: grey and still while it holds (bufferstate 1), white
// after it (2). True while frozen.
bool queen_buffer_freeze(eng::Instance& i, double& bufferstate);
// The wheel's frame for a frozen piece (the stall's bar counter mod 8).
double queen_buffer_wheel_frame();
void draw_buffer_wheel(double x, double y);

#define OBJ_QUEEN_BUFFERBULLET_FIELDS(X) \
    X(double, bufferstate, 0)            \
    X(double, originalspeed, 0)          \
    X(double, fadeaway, 0)               \
    X(double, slowdown, 0)               \
    X(double, timer, 0)

class obj_queen_bufferbullet : public obj_collidebullet {
    VEL_OBJECT(obj_queen_bufferbullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_queen_bufferbullet, OBJ_QUEEN_BUFFERBULLET_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// Heals instead of hurting; a touch during a stall heals when the stall ends.
class obj_queen_bananabullet : public obj_queen_bufferbullet {
    VEL_OBJECT(obj_queen_bananabullet, obj_queen_bufferbullet)
public:
    void step() override;
    void user_event(int n) override;
};

// A fading copy that stops fading during a stall.
class obj_buffer_afterimage : public eng::Instance {
    VEL_OBJECT(obj_buffer_afterimage, eng::Instance)
public:
    void step() override;
};

#define OBJ_BUFFER_TEMPEFFECT_FIELDS(X) \
    X(double, timer, 0)                 \
    X(double, endtime, 0)               \
    X(double, animdone, 0)              \
    X(double, init, 0)                  \
    X(double, hitbox, 0)

// A burst played once; it holds still during a stall and goes at its animation's end.
class obj_buffer_tempeffect : public eng::Instance {
    VEL_OBJECT(obj_buffer_tempeffect, eng::Instance)
public:
    VEL_FIELDS(obj_buffer_tempeffect, OBJ_BUFFER_TEMPEFFECT_FIELDS)
    void step() override;
    void animation_end() override;
};
