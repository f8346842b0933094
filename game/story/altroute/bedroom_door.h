// The hallway before Ivrana's bedroom on the alternate route. From the mansion's third stage on
// her door stays shut; the first time the party walks past it, Zunka reads the name on it and
// goes in alone while Vrell and Akwen wait outside, and comes back out saying only that she told
// Ivrana it is all a dream.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE_SIDEB_IVRANAROOM_FIELDS(X) \
    X(double, door, eng::noone)                  \
    X(double, doorsolid, eng::noone)             \
    X(double, akwen_double, eng::noone)          \
    X(bool, dancing, false)                      \
    X(double, zunka_y, 0)                        \
    X(double, akwen_y, 0)                        \
    X(double, msg_step, 0)

class obj_ch2_scene_sideb_ivranaroom : public story_scene {
    VEL_OBJECT(obj_ch2_scene_sideb_ivranaroom, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene_sideb_ivranaroom, OBJ_CH2_SCENE_SIDEB_IVRANAROOM_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_scene();
    void follow_the_talk();
};

namespace altroute {
// Where the bedroom door hangs in the hallway, and the odds of the dancing double.
inline constexpr double kBedroomDoorX = 540, kBedroomDoorY = 160;
inline constexpr int kDancingOdds = 20;
}  // namespace altroute
