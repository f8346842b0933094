// Ivrana is afraid of mice: in the mouse rooms she takes this form while she can be scared,
// and a walking mouse that touches her makes her leap, with a yelp, to a spot the room picks.
// Between scares the rooms stand her up as an ordinary talker (obj_npc_facing).
#pragma once
#include <string>

#include "engine/core/instance.h"

class obj_holemouse;

#define OBJ_IVRANA_SCARED_FIELDS(X)        \
    X(double, con, 0)                      \
    X(double, targetx, 0)                  \
    X(double, targety, 0)                  \
    X(bool, targetset, false)              \
    X(double, jumpy, 0)                    \
    X(double, jumpyspeed, 0)               \
    X(double, jumping, 0)                  \
    X(double, timer, 0)                    \
    X(double, graceperiod, 0)              \
    X(eng::Value, extflag, 0)              \
    X(double, jostletimer, 0)              \
    X(double, jostlecon, 0)                \
    X(bool, waiting, true)                 \
    X(double, jumppuzzle, 0)               \
    X(double, hastarget, 0)                \
    X(double, target, eng::noone)          \
    X(double, fallen, 0)                   \
    X(double, idealy, 0)                   \
    X(double, shadow, eng::noone)

class obj_ivrana_scared : public eng::Instance {
    VEL_OBJECT(obj_ivrana_scared, eng::Instance)
public:
    VEL_FIELDS(obj_ivrana_scared, OBJ_IVRANA_SCARED_FIELDS)
    obj_ivrana_scared();
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void end_step() override;
    void draw() override;
    void destroy() override;
    void touch_mouse(obj_holemouse& m);

    // Sets where the next leap lands.
    void aim(double x, double y);
};
