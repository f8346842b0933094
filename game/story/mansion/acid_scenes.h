// The acid river under the mansion, ridden in the swan boat: the lake with the Queen's
// monitors, the puzzle entrance where a giant hand blocks the river, the tunnel loop with the
// knight's island and his machine duel, and the tunnel's exit where Akwen asks after Zunka
// and Zunka comes back to the party.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE21_FIELDS(X)              \
    X(double, queen_monitor, eng::noone)       \
    X(double, lever, eng::noone)               \
    X(double, lever_timer, 0)                  \
    X(bool, release_swan, false)               \
    X(double, swanboat, eng::noone)            \
    X(bool, swanboat_talk, true)               \
    X(bool, queen_heckle, false)               \
    X(double, queen_heckle_con, 0)             \
    X(double, queen_heckle_index, 0)           \
    X(bool, queen_heckle_start, false)         \
    X(double, banana, eng::noone)              \
    X(bool, got_banana, false)                 \
    X(bool, banana_said, false)                \
    X(bool, remove_collider, false)            \
    X((std::array<double, 4>), monitor, {-4, -4, -4, -4})

class obj_ch2_scene21 : public story_scene {
    VEL_OBJECT(obj_ch2_scene21, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene21, OBJ_CH2_SCENE21_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;

private:
    void heckles();
};

#define OBJ_CH2_SCENE21_PUZZLE_ENTRANCE_FIELDS(X)  \
    X(double, swanboat, eng::noone)                \
    X(double, queenhand, eng::noone)               \
    X(bool, remove_collider, false)                \
    X(double, left_collider, eng::noone)           \
    X(double, right_collider, eng::noone)          \
    X(double, bottom_collider, eng::noone)

class obj_ch2_scene21_puzzle_entrance : public story_scene {
    VEL_OBJECT(obj_ch2_scene21_puzzle_entrance, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene21_puzzle_entrance, OBJ_CH2_SCENE21_PUZZLE_ENTRANCE_FIELDS)
    void create() override;
    void step() override;

private:
    void close_bank();
};

#define OBJ_CH2_SCENE21_LOOP_FIELDS(X)         \
    X(double, swanboat, eng::noone)            \
    X(double, plotville, eng::noone)           \
    X(double, thrash, eng::noone)              \
    X(double, fyxel, eng::noone)               \
    X(double, camera, eng::noone)              \
    X(double, whiteall, eng::noone)            \
    X(double, duckmode, 0)                     \
    X(double, glide, 0)                        \
    X(double, glide_x, 0)                      \
    X(double, glide_y, 0)                      \
    X(double, encounterflag, 546)              \
    X(double, explodetimer, 0)                 \
    X(double, explosion_marker, eng::noone)    \
    X(bool, explosion, false)                  \
    X(bool, finish_thrash, false)              \
    X(bool, take_photo, false)                 \
    X(double, photocon, -1)                    \
    X(bool, adjust_actors, true)               \
    X(double, swan_shadow, eng::noone)         \
    X(double, actor_shadow, 0)                 \
    X(double, blackall, eng::noone)            \
    X(double, swan_swap, 0)                    \
    X(double, swan_depth, 0)                   \
    X(double, swan_cover, eng::noone)          \
    X(double, battle_swan, eng::noone)         \
    X(bool, fyxel_island, false)               \
    X(bool, release_fyxel, false)              \
    X(double, fyxel_appear, eng::noone)        \
    X(double, fyxel_appear_timer, 0)           \
    X(bool, fyxel_power_up, false)             \
    X(bool, fyxel_power_up_cancel, false)      \
    X(double, puddle, eng::noone)              \
    X(double, voice, eng::noone)               \
    X(bool, charge, false)                     \
    X(double, charge_sound, eng::noone)        \
    X(double, charge_timer, 0)

class obj_ch2_scene21_loop : public story_scene {
    VEL_OBJECT(obj_ch2_scene21_loop, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene21_loop, OBJ_CH2_SCENE21_LOOP_FIELDS)
    void create() override;
    void step() override;

private:
    void landed_room(bool just_now);
    void light_and_boat(eng::Instance& boat);
    void island();
    void entrance();
    void queue_reveal();
    void start_duel();
    void end_duel();
    void queue_aftermath();
    void photo();
    void explode();
};

// The tunnel's wall band scrolls while the boat seems to travel; it stops on a whole tile.
// The band is a looping tiled strip of the vfx's own sprite; the vfx keeps its offset.
#define OBJ_CH2_SCENE21_LOOP_VFX_FIELDS(X)  \
    X(bool, auto_scroll_start, false)       \
    X(bool, auto_scroll_stop, false)        \
    X(double, x_pos, 0)                     \
    X(double, scroll, 0)                    \
    X(double, looping_bg, eng::noone)

class obj_ch2_scene21_loop_vfx : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene21_loop_vfx, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene21_loop_vfx, OBJ_CH2_SCENE21_LOOP_VFX_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_CH2_SCENE23A_FIELDS(X) X(double, cover, eng::noone)

class obj_ch2_scene23a : public story_scene {
    VEL_OBJECT(obj_ch2_scene23a, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene23a, OBJ_CH2_SCENE23A_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CH2_SCENE24E_FIELDS(X) X(double, blackall, eng::noone)

class obj_ch2_scene24e : public story_scene {
    VEL_OBJECT(obj_ch2_scene24e, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene24e, OBJ_CH2_SCENE24E_FIELDS)
    void create() override;
    void step() override;
};

// The duke in his little boat beside the machine, and the boat's front drawn before him: the
// front falls flat to show the machine; later the duke is flung back, turns to stone, drops
// and topples over. The first one made pairs itself with its front.
#define OBJ_CH2_FYXEL_BOAT_FIELDS(X)        \
    X(double, con, 0)                       \
    X(double, timer, 0)                     \
    X(double, fallnow, 0)                   \
    X(double, bumped, 0)                    \
    X(double, boatx, 90)                    \
    X(double, boaty, 60)                    \
    X(double, isfyxel, 0)                   \
    X(double, boatfront, eng::noone)        \
    X(double, remremy, 0)                   \
    X(double, angle, 2)                     \
    X(double, anglespeed, 0)                \
    X(double, angleaccel, 0.015)

class obj_ch2_fyxel_boat : public eng::Instance {
    VEL_OBJECT(obj_ch2_fyxel_boat, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_fyxel_boat, OBJ_CH2_FYXEL_BOAT_FIELDS)
    void create() override;
    void draw() override;
};
