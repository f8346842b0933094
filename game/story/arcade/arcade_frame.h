// The inside of the giant arcade machine: a black screen grows from the machine's own screen
// over the view, the watching party slides to the bottom edge, seen from behind, and the
// boxing duel runs in its arcade mode in front of them. The fighter's props mirror the
// player's punches and dodges; when the Queen's robot is beaten the screen fades out, the
// props go back to the floor and the scene takes over again.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_CH2_SCENE10_ARCADE_BG_FIELDS(X) \
    X(double, con, 0)                       \
    X(double, timer, 0)                     \
    X(double, x1, 0)                        \
    X(double, y1, 0)                        \
    X(double, x2, 0)                        \
    X(double, y2, 0)                        \
    X(double, opacity, 1)                   \
    X(double, vr_x_save, 0)                 \
    X(double, vr_y_save, 0)                 \
    X(double, zu_x_save, 0)                 \
    X(double, zu_y_save, 0)                 \
    X(double, ak_x_save, 0)                 \
    X(double, ak_y_save, 0)                 \
    X(double, qu_x_save, 0)                 \
    X(double, qu_y_save, 0)                 \
    X(double, punch_r_timer, 0)             \
    X(double, punch_l_timer, 0)             \
    X(double, dodge_r_timer, 0)             \
    X(double, dodge_l_timer, 0)             \
    X(double, dodge_d_timer, 0)             \
    X((std::array<double, 5>), doomed, {})

class obj_ch2_scene10_arcade_bg : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene10_arcade_bg, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene10_arcade_bg, OBJ_CH2_SCENE10_ARCADE_BG_FIELDS)
    void create() override;
    void draw() override;

private:
    void opening();
    void game();
    void closing();
};

#define OBJ_CH2_SCENE10_ARCADE_FG_FIELDS(X) \
    X(double, timer, 0)                     \
    X(double, opacity, 1.5)

// The black flash as the game switches on; it also starts the game's song.
class obj_ch2_scene10_arcade_fg : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene10_arcade_fg, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene10_arcade_fg, OBJ_CH2_SCENE10_ARCADE_FG_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_CH2_SCENE10_ARCADE_FG2_FIELDS(X) \
    X(double, timer, 0)                      \
    X(double, opacity, 0)

// The fade to black as the game ends.
class obj_ch2_scene10_arcade_fg2 : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene10_arcade_fg2, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene10_arcade_fg2, OBJ_CH2_SCENE10_ARCADE_FG2_FIELDS)
    void create() override;
    void draw() override;
};
