// The hospital hallway at night, at the alternate route's last light-world step. In the dark
// Ivrana thinks aloud about a dream and a voice; each step Vrell takes towards her cuts her off
// and changes what she says, until she begs him to come no closer. Zunka comes out, Ivrana runs
// and the route moves on to its end.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE_HOSPITAL_SIDEB_FIELDS(X) \
    X(double, timer, 0)                        \
    X(double, remcon, 0)                       \
    X(double, maked, 0)                        \
    X(double, steptimer, 0)                    \
    X(double, blackscreen, eng::noone)

class obj_ch2_scene_hospital_sideb : public story_scene {
    VEL_OBJECT(obj_ch2_scene_hospital_sideb, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene_hospital_sideb, OBJ_CH2_SCENE_HOSPITAL_SIDEB_FIELDS)
    void create() override;
    void step() override;

private:
    void open(double msc);
    void step_closer();
};

namespace altroute {
// A step towards Ivrana: its length in frames, and how far Vrell goes each frame.
inline constexpr double kStepEnd = 60;
inline constexpr double kStepDx = 0.85, kStepDy = 0.08;
}  // namespace altroute
