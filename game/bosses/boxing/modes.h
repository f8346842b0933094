// The robot's powers from the heroes' turn: the 30-frame aura that engages a mode (or heals,
// or shows the item and shield icons), the modes' particles and expiry, the robot's drawing
// with its head and the modes' flashes, and the ring of mode icons that circles its head.
#pragma once
#include "engine/core/instance.h"

class o_boxingcontroller;

namespace boxing {
// One frame of the aura of `specialcon`; ends it after 30 frames.
void aura_step(o_boxingcontroller& r);
// Every mode off once its punches or turn marks run out (not mid-dodge, -duck or -hurt).
void mode_expiry(o_boxingcontroller& r);
// The ambient flames or laser squares at the fist, and their bursts after a landed punch.
void mode_particles(o_boxingcontroller& r);
// A landed punch's gifts from the modes on.
void mode_punch_landed(o_boxingcontroller& r, bool act_heal);
// The laser punch's jump with its trail; `missed` when she was out of reach already.
void laser_strike(o_boxingcontroller& r, bool missed);
// The fist point of a body frame as an offset from the robot; false for frames without one.
bool fist_point(double frame, double drawflip, double& dx, double& dy);
// The robot's whole picture.
void draw_robot(o_boxingcontroller& r);
// Its head colour by flag 223.
eng::Color head_colour();
}  // namespace boxing

#define OBJ_ROTATING_SPRITES_CONTROLLER_FIELDS(X) \
    X(double, state, 0)                           \
    X(double, timer, 0)                           \
    X(double, f, 2)                               \
    X(double, rotating_sprite_piece1, -1)         \
    X(double, rotating_sprite_piece2, -1)         \
    X(double, rotating_sprite_piece3, -1)         \
    X(double, rotating_sprite_piece4, -1)         \
    X(double, rotating_sprite_piece5, -1)         \
    X(double, rotating_sprite_piece6, -1)

// The ring of six mode icons; state 1 fades it out and removes it.
class obj_rotating_sprites_controller : public eng::Instance {
    VEL_OBJECT(obj_rotating_sprites_controller, eng::Instance)
public:
    VEL_FIELDS(obj_rotating_sprites_controller, OBJ_ROTATING_SPRITES_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
    double piece(int k) const;
};

#define OBJ_ROTATING_SPRITE_FIELDS(X) \
    X(double, path, -1)               \
    X(double, progress, 0)            \
    X(double, anchor_x, 0)            \
    X(double, anchor_y, 0)

// One icon on the oval orbit; grey behind the robot, in its colours in front.
class obj_rotating_sprite : public eng::Instance {
    VEL_OBJECT(obj_rotating_sprite, eng::Instance)
public:
    VEL_FIELDS(obj_rotating_sprite, OBJ_ROTATING_SPRITE_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
    void draw() override;
    // Places it on the orbit anchored at (ax, ay) at `progress`.
    void place(double ax, double ay);
};
