// The alternate route's hand on the rooms it changes. One invisible instance stands in each such
// room: on entry it rebuilds the room for the route's progress and phase (people and traffic gone,
// chase enemies in their place, doors shut); every frame it climbs the route's first progress
// steps as the right encounters are frozen, fails the route as soon as one ends another way, and
// plays the route's two sounds.
#pragma once
#include "engine/core/instance.h"

#define OBJ_WEIRDROUTE_MANIPULATOR_FIELDS(X) \
    X(double, phase, 0)                      \
    X(double, trashcon, 0)                   \
    X(double, encountercheck, 0)             \
    X(double, lastphase, 0)                  \
    X(bool, phasechange, false)              \
    X(double, failstate, 0)                  \
    X(double, init, 0)

class obj_weirdroute_manipulator : public eng::Instance {
    VEL_OBJECT(obj_weirdroute_manipulator, eng::Instance)
public:
    VEL_FIELDS(obj_weirdroute_manipulator, OBJ_WEIRDROUTE_MANIPULATOR_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}
    void draw_gui() override {}

private:
    void rebuild_city();
    void rebuild_mansion();
    void rebuild_gallery();
};

namespace altroute {
// The sounds the route plays when it moves on and when it is lost.
inline constexpr const char* kProgressSound = "snd_sparkle_glock";
inline constexpr const char* kFailSound = "snd_error";
// The next of the route's first steps that the frozen encounters allow from `progress`, or
// `progress` itself (the start from 0 is its own rule; the steps need a living route).
double climb_once(double progress, bool alive);
}  // namespace altroute
