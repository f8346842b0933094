// The short scenes of the light world's school day: the drive to school from the yard, the
// greeting in the school lobby, the closet door that drops the two into the dark world, and
// the mother and the teacher chatting in the lobby, who keep the way south shut.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_LW_CUTSCENES_SHORT_FIELDS(X)  \
    X(double, ivrana_chalk, 0)                \
    X(double, teacher, eng::noone)            \
    X(double, mother, eng::noone)             \
    X(double, ylvane_actor, eng::noone)       \
    X(double, car_actor, eng::noone)

class obj_ch2_lw_cutscenes_short : public story_scene {
    VEL_OBJECT(obj_ch2_lw_cutscenes_short, story_scene)
public:
    VEL_FIELDS(obj_ch2_lw_cutscenes_short, OBJ_CH2_LW_CUTSCENES_SHORT_FIELDS)
    void create() override;
    void step() override;

protected:
    int step_alarm() const override { return 4; }

private:
    void drive();
    void greeting();
    void closet();
    void parents();
    void queue_closet(double zs, double is);
};
