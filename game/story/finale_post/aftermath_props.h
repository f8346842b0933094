// The two props of the roof's aftermath: the giant Queen's hand, which holds Vrell, Zunka and
// Akwen, climbs into view and lets them go, and Ulwick's halberd, which floats over the roof,
// draws light in and breaks off. The scene drives both through their fields; neither reads it.
#pragma once
#include "engine/core/instance.h"

#define OBJ_CH2_SCENE27_QUEENHAND_FIELDS(X) \
    X(double, x_pos, 78)                    \
    X(double, y_pos, -1)                    \
    X(double, rem_x_pos, 78)                \
    X(double, rem_y_pos, -1)                \
    X(double, wobble, 0)                    \
    X(double, climbtimer, 0)                \
    X(bool, release, false)                 \
    X(bool, leave, false)                   \
    X(double, vr_sprite, -1)                \
    X(double, zu_sprite, -1)                \
    X(double, ak_sprite, -1)                \
    X(double, hand_sprite, -1)              \
    X(bool, zu_animate, true)               \
    X(bool, ak_animate, true)               \
    X(double, zu_animsiner, 0)              \
    X(double, ak_animsiner, 0)              \
    X(double, zu_anim_index, 0)             \
    X(double, ak_anim_index, 0)             \
    X(bool, zu_struggle, true)              \
    X(bool, zu_shocked, false)              \
    X(bool, zu_look_left, false)            \
    X(bool, zu_look_right, false)           \
    X(bool, zu_grin_1, false)               \
    X(bool, zu_grin_2, false)               \
    X(bool, zu_squint_1, false)             \
    X(bool, zu_squint_2, false)             \
    X(bool, zu_concerned, false)            \
    X(bool, ak_struggle, true)              \
    X(bool, ak_huh, false)                  \
    X(bool, ak_look, false)                 \
    X(bool, ak_smile, false)                \
    X(bool, ak_scared, false)               \
    X(bool, ak_stern, false)                \
    X(bool, ak_mu, false)                   \
    X(bool, ak_shake, false)                \
    X(double, shakeamt, 5)                  \
    X(double, shakereduct, 1)               \
    X(double, on, 1)                        \
    X(double, akw_x, -1)

class obj_ch2_scene27_queenhand : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene27_queenhand, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene27_queenhand, OBJ_CH2_SCENE27_QUEENHAND_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;

private:
    void poses();
    void animate();
    // Akwen's shake runs once per drawn frame; headless it runs in the end step instead.
    void shake_akwen();
};

#define OBJ_CH2_SCENE27_HALBERD_FIELDS(X) \
    X(double, con, 0)                     \
    X(double, init, 0)                    \
    X(double, timer, 0)                   \
    X(double, siner, 0)                   \
    X(double, float_, 0)

class obj_ch2_scene27_halberd : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene27_halberd, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene27_halberd, OBJ_CH2_SCENE27_HALBERD_FIELDS)
    void create() override;
    void step() override;

private:
    void orb();
};
