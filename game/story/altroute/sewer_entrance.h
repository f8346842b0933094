// The open manhole of the city's side street. Once the alternate route has come past the rival
// (progress above 5), examining it offers the ladder down; climbing in fades the screen out and
// takes the party through the street's hidden exit beyond its right edge. Off the route, or with
// the manhole still shut, there is nothing to climb into and it is gone.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_WEIRDROUTE_SEWERENTRANCE_FIELDS(X) \
    X(double, con, 0)                          \
    X(double, timer, 0)

class obj_weirdroute_sewerEntrance : public obj_interactable {
    VEL_OBJECT(obj_weirdroute_sewerEntrance, obj_interactable)
public:
    obj_weirdroute_sewerEntrance();
    VEL_FIELDS(obj_weirdroute_sewerEntrance, OBJ_WEIRDROUTE_SEWERENTRANCE_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

namespace altroute {
// Frames from the box closing to the party leaving through the hidden exit.
inline constexpr double kSewerDescent = 120;
inline constexpr const char* kLadderSound = "snd_ladder_climb";
}  // namespace altroute
