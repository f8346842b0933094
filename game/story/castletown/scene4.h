// The empty castle town: the party's arrival after the first fall, the two companions
// waiting in the square (and keeping the way north shut), and the return with what was
// fetched, when the town fills with light.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE4_FIELDS(X)   \
    X(double, zu_npc, eng::noone)  \
    X(double, ak_npc, eng::noone)

class obj_ch2_scene4 : public story_scene {
    VEL_OBJECT(obj_ch2_scene4, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene4, OBJ_CH2_SCENE4_FIELDS)
    void create() override;
    void step() override;

protected:
    int step_alarm() const override { return 4; }

private:
    void make_characters();
    void arrival();
    void blocking_line();
    void homecoming();
    void queue_arrival();
};
