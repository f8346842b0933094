// Ivrana is afraid of mice: in the mouse rooms she takes this form while she can be scared,
// and a walking mouse that touches her makes her leap, with a yelp, to a spot the room picks.
// Between scares the rooms stand her up as an ordinary talker (obj_npc_facing).
#pragma once
#include <functional>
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
    X(double, shadow, eng::noone)          \
    X(double, tower, eng::noone)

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

private:
    void platform_leap();
    void fall();
};

// What her platform mode needs of the third mouse room, which fills these in: the platform she
// leaps to (`ahead` true) or back to after a fall, the puzzle's report ("success" or "fell"),
// the request for a new platform after a good landing, and the tower of mice that lifts her.
struct IvranaPlatformHooks {
    std::function<eng::Instance*(bool ahead)> platform;
    std::function<void(const std::string& what)> report;
    std::function<void()> landed;
    std::function<eng::Instance*(double x, double y)> make_tower;
};
IvranaPlatformHooks& ivrana_platform_hooks();
