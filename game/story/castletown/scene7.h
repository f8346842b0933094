// Back in the light world after the castle town: out of the supply closet, Zunka finds
// Hoxby gone from the pocket and the two settle on the library for their project.
#pragma once
#include "game/story/scene_frame.h"

class obj_ch2_scene7 : public story_scene {
    VEL_OBJECT(obj_ch2_scene7, story_scene)
public:
    void create() override;
    void step() override;

private:
    void queue_scene();
};
