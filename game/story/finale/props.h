// The scenery of the climax on the mansion's top: the city backdrop the Queen's story is told
// on, the coaster-track wall the party falls past, the giant Queen's head behind the roof's
// edge, the wine laser and its drops, and the rocks that rise while the world seems to sink.
// The climax scene drives them through their request fields; none of them reads the scene.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_CH2_SCENE26_CITYSCAPE_FIELDS(X)  \
    X(double, x_offset, 0)                   \
    X(bool, auto_scroll, false)              \
    X(double, siner, 0)                      \
    X(bool, show_laser_outline, false)       \
    X(double, reveal_pos, -1)                \
    X(bool, cityscape_reveal, false)         \
    X(bool, show_laser_beam, false)          \
    X(double, beam_offset, 0)                \
    X(bool, fade_away, false)                \
    X(double, main_alpha, 1)                 \
    X(bool, show_sunborns, false)            \
    X(double, vrell_screen, -4)              \
    X(double, zun_screen, -4)                \
    X(double, iv_screen, -4)                 \
    X(double, screen_offset, 160)            \
    X(bool, show_mini_fountains, false)      \
    X(double, mini_alpha, 0)                 \
    X(bool, merge_sunborns, false)           \
    X(bool, make_new, false)                 \
    X(double, merge_timer, 30)               \
    X(bool, fade_screens, false)             \
    X(double, screen_alpha, 1)               \
    X(bool, show_hands, false)               \
    X(bool, hand_init, false)                \
    X(double, hand_right_xpos, -1)           \
    X(bool, hand_both_reveal, false)         \
    X(bool, hand_both_reveal_finish, false)  \
    X(bool, knife_reveal, false)             \
    X(double, knife_ypos, 0)                 \
    X(double, knife_alpha, -2)               \
    X(bool, knife_hover, false)              \
    X(double, knife_siner, 0)                \
    X(bool, knife_stab, false)               \
    X(double, stab_timer, 0)                 \
    X(bool, hand_retreat, false)             \
    X(double, retreat_timer, 0)              \
    X(bool, tender_goodbye, false)           \
    X(bool, tender_reveal, false)            \
    X(double, tender_reveal_pos, -1)         \
    X(bool, tender_cancel, false)            \
    X(double, tender_cancel_pos, -1)         \
    X(bool, tender_fly, false)               \
    X(double, sinery, 0)                     \
    X(double, tender_timer, 30)              \
    X(double, byebye_sprite, -1)             \
    X(double, start_x, 0)                    \
    X(double, start_y, 0)

class obj_ch2_scene26_cityscape : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene26_cityscape, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene26_cityscape, OBJ_CH2_SCENE26_CITYSCAPE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void cleanup() override;
    void room_end() override;
    // The skyline's top-left corner for the current view.
    double origin_x() const;
    double origin_y() const;
};

#define OBJ_CH2_SCENE26_WALL_FIELDS(X)      \
    X(double, looping_coaster_top, -4)      \
    X(double, looping_coaster, -4)          \
    X(double, wall_con, 0)                  \
    X(double, v_speed, -10)

class obj_ch2_scene26_wall : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene26_wall, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene26_wall, OBJ_CH2_SCENE26_WALL_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_CH2_SCENE26_RIDODAZUZ_FIELDS(X) \
    X(bool, damaged, false)                 \
    X(bool, damagedfx, false)               \
    X(double, head_sprite, -1)              \
    X(double, head_x_pos, -1)               \
    X(double, head_y_pos, -1)               \
    X(double, rem_head_x_pos, -1)           \
    X(double, rem_head_y_pos, -1)           \
    X(double, pilot_sprite, -1)             \
    X(double, pilot_alpha, 1)               \
    X(double, anim_index, 0)                \
    X(double, animsiner, 0)                 \
    X(bool, release, false)                 \
    X(bool, leave, false)                   \
    X(bool, laugh, false)                   \
    X(bool, surprised, false)               \
    X(bool, static_start, false)            \
    X(bool, static_stop, false)             \
    X(double, climb, 0)                     \
    X(bool, head_init, false)               \
    X(double, smoketimer, 0)                \
    X(double, shaketimer, 0)                \
    X(double, climbtimer, 0)                \
    X(bool, static_happened, false)         \
    X(double, my_static, -4)                \
    X(double, crack, -4)

class obj_ch2_scene26_ridodazuz : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene26_ridodazuz, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene26_ridodazuz, OBJ_CH2_SCENE26_RIDODAZUZ_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    // The highest (view top − 15) and the hidden (view bottom + 100) head positions.
    static double raised_y();
    static double hidden_y();
};

#define OBJ_CH2_SCENE26_WINE_LASER_FIELDS(X) \
    X(double, timer, 0)                      \
    X(double, ivrana_x, 0)                   \
    X(double, trailstart, 0)                 \
    X(double, trailend, 0)                   \
    X(double, explosioncount, 0)             \
    X(double, beam_power, 20)                \
    X(double, last_angle, 90)                \
    X(double, current_angle, 90)             \
    X(double, laser_surface, -1)             \
    X(double, drawn_left, 0)                 \
    X(double, drawn_top, 0)                  \
    X(double, drawn_right, -1)               \
    X(double, drawn_bottom, -1)

class obj_ch2_scene26_wine_laser : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene26_wine_laser, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene26_wine_laser, OBJ_CH2_SCENE26_WINE_LASER_FIELDS)
    void draw() override;
    void cleanup() override;
    void room_end() override;
    // One frame of the beat; `paint` false runs the bookkeeping without drawing.
    void advance(bool paint);
};

#define OBJ_CH2_SCENE26_WINE_LASER_SPLASH_FIELDS(X) X(double, radius, 1)

class obj_ch2_scene26_wine_laser_splash : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene26_wine_laser_splash, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene26_wine_laser_splash, OBJ_CH2_SCENE26_WINE_LASER_SPLASH_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_CH2_SCENE26_ROCKSTARTER_FIELDS(X) \
    X(bool, smallrocks, false)                \
    X(std::string, sourcelayer, "BG_Rocks")

class obj_ch2_scene26_rockstarter : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene26_rockstarter, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene26_rockstarter, OBJ_CH2_SCENE26_ROCKSTARTER_FIELDS)
    void step() override;
    void draw() override;
};

#define OBJ_CH2_SCENE26_ROCK_DOG_FIELDS(X) \
    X(double, timer, 0)                    \
    X(bool, dog, false)                    \
    X(double, rotation, 0)

class obj_ch2_scene26_rock_dog : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene26_rock_dog, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene26_rock_dog, OBJ_CH2_SCENE26_ROCK_DOG_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CH2_SCENE26_ROCK_FIELDS(X) \
    X(double, timer, 0)                \
    X(double, con, 1)

// An older single rock that rises now and then; kept for rooms that still place it.
class obj_ch2_scene26_rock : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene26_rock, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene26_rock, OBJ_CH2_SCENE26_ROCK_FIELDS)
    void create() override;
    void step() override;
};

namespace finale {
// The two background layers of rocks in the climax room, made hidden when the room lacks them.
int rock_layer(bool small);
// Frees the skyline pictures the backdrop keeps; it paints them afresh when next drawn.
void forget_held_skies();
// Lets go of the surface the last wine laser left for the next.
void forget_spare_laser();
}
