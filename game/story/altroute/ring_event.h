// The ring salesman of the city's two-switch room, the one place where the alternate route moves
// from 2 to 3. If Vrell gave Ivrana the odd answer earlier, walking up to the salesman starts
// his pitch; the player, answering for Vrell, either lets Ivrana refuse (the route is lost for
// good) or keeps pressing her until she takes the FreezeRing without paying.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_WEIRDEVENT_PITCHEL_CITY_BIG_2_FIELDS(X) \
    X(double, timer, 0)                             \
    X(double, fade, eng::noone)

class obj_weirdEvent_pitchel_city_big_2 : public story_scene {
    VEL_OBJECT(obj_weirdEvent_pitchel_city_big_2, story_scene)
public:
    VEL_FIELDS(obj_weirdEvent_pitchel_city_big_2, OBJ_WEIRDEVENT_PITCHEL_CITY_BIG_2_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}

private:
    void queue_pitch();
};

namespace altroute {
// The weapon the route's ring is.
inline constexpr double kFreezeRing = 22;
}
