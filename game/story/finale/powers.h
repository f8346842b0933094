// The combined powers: on a base in the middle of the view every recruit the player made
// is presented and merges in with a flash of its colour, then the machine puppet joins,
// the transformation flash bursts, and the party's giant robot assembles on a white
// screen and launches upward. At its end it tells the climax scene to go on.
#pragma once
#include <array>
#include <vector>

#include "engine/core/instance.h"

#define OBJ_CH2_SCENE26_POWERS_COMBINED_FIELDS(X) \
    X(double, con, 0)                             \
    X(double, current_index, -1)                  \
    X(double, current_side, 1)                    \
    X(double, recruit_con, 0)                     \
    X(double, current_sprite, -4)                 \
    X(double, recruit_col, 16777215)              \
    X(bool, fade_in_out, false)                   \
    X(double, start_color, 0)                     \
    X(double, end_color, 16777215)                \
    X(double, color_lerp, 0)                      \
    X(double, glow_in_out, 0)                     \
    X(double, glow_lerp, 0)                       \
    X(double, thrash_con, 0)                      \
    X(double, thrash, -4)                         \
    X(double, big_square, -4)                     \
    X(double, shine_timer, 0)                     \
    X(double, streak_timer, 0)                    \
    X(double, recruit_count, 0)

class obj_ch2_scene26_powers_combined : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene26_powers_combined, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene26_powers_combined, OBJ_CH2_SCENE26_POWERS_COMBINED_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
    void cleanup() override;
    // The recruit ids to present, in order.
    std::vector<int> recruit;
    static std::vector<int> recruits_joined();

private:
    void recruit_stage();
    void machine_stage();
};

#define OBJ_CH2_SCENE26_TRANSFORMATION_FIELDS(X) \
    X(double, max_index, 0)                      \
    X(bool, image_play, false)                   \
    X(double, timer, 0)                          \
    X(double, headsprite, -1)                    \
    X(double, frame_offset, 7)                   \
    X(double, screen_fade, -0.5)                 \
    X(double, start_y, 0)

class obj_ch2_scene26_transformation : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene26_transformation, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene26_transformation, OBJ_CH2_SCENE26_TRANSFORMATION_FIELDS)
    void create() override;
    void draw() override;
    // The head overlay for the machine's head part (flag 220).
    static int head_for(double part);
};

#define OBJ_CH2_SCENE26_HENSHIN_FLASH_FIELDS(X)                   \
    X(double, siner, 0)                                           \
    X(double, orb_size, 0)                                        \
    X(double, orb_sin, 0)                                         \
    X((std::array<double, 4>), beam_dir, {45, 120, 220, 300})     \
    X((std::array<double, 4>), beam_rot, {1, 0.55, -0.8, -0.6})   \
    X(double, beam_speed, 20)                                     \
    X(double, beam_size, 0)

class obj_ch2_scene26_henshin_flash : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene26_henshin_flash, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene26_henshin_flash, OBJ_CH2_SCENE26_HENSHIN_FLASH_FIELDS)
    void draw() override;
    // One frame of the burst's growth (the drawing runs it before painting).
    void grow();
};
