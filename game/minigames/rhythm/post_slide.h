// The slide after the music battle: the first time the player reaches the lower right, the
// music trio falls past; then, as the player heads left, a wall follows him so that there is no
// way back, and the two followers are carried left until they rejoin near the left end.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_CONTROLLER_DW_CYBER_POST_MUSIC_BOSS_SLIDE_FIELDS(X) \
    X(double, con, 0)                                           \
    X(double, block, -4)                                        \
    X(double, plx, 0)                                           \
    X(double, zunkax, 0)                                        \
    X((std::array<double, 2>), stage, {})                       \
    X((std::array<double, 4>), prop, {})

class obj_controller_dw_cyber_post_music_boss_slide : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_cyber_post_music_boss_slide, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_cyber_post_music_boss_slide,
               OBJ_CONTROLLER_DW_CYBER_POST_MUSIC_BOSS_SLIDE_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};
