// What the worn-down coaster ride throws onto the track: barricades and big cars rolling in from
// the rival's cart, and lightning that strikes a lane and scatters sparks along it. A barricade
// stuns a cart that waits and sends back one that rides into it; a spark burns only a dashing
// cart, and the hidden one nudges the rival's cart to its next lane.
#pragma once
#include "engine/core/instance.h"

class o_coaster_hero;

#define O_COASTER_JAMA_FIELDS(X) \
    X(double, type, 0)           \
    X(double, con, 0)            \
    X(double, contimer, 0)       \
    X(double, flashtimer, 0)     \
    X(double, bigcar, 0)         \
    X(double, bigcarhp, 2)       \
    X(double, waitamount, 20)    \
    X(double, active, 1)         \
    X(double, chancer, 0)        \
    X(double, moveulwi, 0)

class o_coaster_jama : public eng::Instance {
    VEL_OBJECT(o_coaster_jama, eng::Instance)
public:
    VEL_FIELDS(o_coaster_jama, O_COASTER_JAMA_FIELDS)
    o_coaster_jama();
    void create() override;
    void step() override;
    void user_event(int n) override;  // 1: it breaks
    void on_hero(o_coaster_hero& h);
    // A big car: its sprite and its two hits.
    void make_big_car();
    // A spark of a strike: the lightning's look and how long it burns.
    void make_spark(double burn);

private:
    void puff(double dx);
};

#define O_COASTER_LIGHTNING_FIELDS(X) \
    X(double, con, -2)                \
    X(double, waittime, 30)           \
    X(double, litwaittime, 60)        \
    X(double, timer, 0)               \
    X(double, fakealpha, 0)           \
    X(double, lane_y, 0)

class o_coaster_lightning : public eng::Instance {
    VEL_OBJECT(o_coaster_lightning, eng::Instance)
public:
    VEL_FIELDS(o_coaster_lightning, O_COASTER_LIGHTNING_FIELDS)
    o_coaster_lightning();
    void create() override;
    void step() override;
    void draw() override;
};
