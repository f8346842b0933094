// The castle town once it has filled with light: the reunion with Hoxby that sends the party
// north to Akwen's castle, the south line that keeps them in town until the castle has been
// shown, and the departure home with the town's friends folded into Vrell's pocket.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE6_FIELDS(X)          \
    X(double, ho_actor, eng::noone)        \
    X(double, fy_actor, eng::noone)        \
    X(double, gl_actor, eng::noone)        \
    X(double, folk_1, eng::noone)          \
    X(double, folk_2, eng::noone)          \
    X(double, folk_3, eng::noone)          \
    X(double, hoxby_npc, eng::noone)       \
    X(double, with_walker, 0)

class obj_ch2_scene6 : public story_scene {
    VEL_OBJECT(obj_ch2_scene6, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene6, OBJ_CH2_SCENE6_FIELDS)
    void create() override;
    void step() override;

private:
    void reunion();
    void queue_reunion();
    void south_line();
    void departure();
    void queue_departure();
};
