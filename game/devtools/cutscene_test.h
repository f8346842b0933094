// The test scene of the cutscene tester room: walking, facing, emotes, portraits, camera pans,
// music, spinning and sprite changes, then control handed back.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CUTSCENE_TEST_FIELDS(X)  \
    X(double, hx, 5)                 \
    X(double, hx2, 6)

class obj_cutscene_test : public story_scene {
    VEL_OBJECT(obj_cutscene_test, story_scene)
public:
    VEL_FIELDS(obj_cutscene_test, OBJ_CUTSCENE_TEST_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_scene(double px, double py);
};
