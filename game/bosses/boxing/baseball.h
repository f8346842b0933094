// The queen's baseball attack: the balls she throws down at the robot, the fist box a punch
// bats them back with, the ball that falls back on her, and the quick white bar of a bat.
#pragma once
#include "engine/core/instance.h"

#define O_BOXINGCONTROLLER_FIST_HITBOX_FIELDS(X) X(double, timer, 0)

// A punch's reach for balls; it lives 8 frames at the robot, or until the robot is hurt.
class o_boxingcontroller_fist_hitbox : public eng::Instance {
    VEL_OBJECT(o_boxingcontroller_fist_hitbox, eng::Instance)
public:
    VEL_FIELDS(o_boxingcontroller_fist_hitbox, O_BOXINGCONTROLLER_FIST_HITBOX_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_BQ_BASEBALL_FIELDS(X)          \
    X(double, arcade, 0)                   \
    X(double, f, 2)                        \
    X(double, c, 250)                      \
    X(double, hit, 0)                      \
    X(double, hit_timer, 0)                \
    X(double, hit_direction, -1)           \
    X(double, baseball_combo_timer, 0)     \
    X(double, reticletimer, -10)           \
    X(double, xbase, 0)                    \
    X(double, ybase, 0)                    \
    X(double, baseball_hitbox, -4)         \
    X(double, wheel_hitbox_graze, -4)

class obj_bq_baseball : public eng::Instance {
    VEL_OBJECT(obj_bq_baseball, eng::Instance)
public:
    VEL_FIELDS(obj_bq_baseball, OBJ_BQ_BASEBALL_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void destroy() override;
    void draw() override;
    void on_fist(o_boxingcontroller_fist_hitbox& fist);
    void on_ball(obj_bq_baseball& other);
    // Sent back up: the robot counts it, the ball shakes at the bat line and flies off.
    void batted(double direction);
};

#define OBJ_BQ_BASEBALL_HITS_BOSS_FIELDS(X) X(double, state, 0)

// The ball that comes back down on her once something was batted back.
class obj_bq_baseball_hits_boss : public eng::Instance {
    VEL_OBJECT(obj_bq_baseball_hits_boss, eng::Instance)
public:
    VEL_FIELDS(obj_bq_baseball_hits_boss, OBJ_BQ_BASEBALL_HITS_BOSS_FIELDS)
    void create() override;
    void step() override;
    void on_queen(eng::Instance& queen);
};

#define OBJ_BQ_FIST_FLASH_FAST_FIELDS(X) \
    X(double, counter, 0)                \
    X(double, half_width, 0)             \
    X(double, half_height, 0.5)          \
    X(double, bar_y, 0)

class obj_bq_fist_flash_fast : public eng::Instance {
    VEL_OBJECT(obj_bq_fist_flash_fast, eng::Instance)
public:
    VEL_FIELDS(obj_bq_fist_flash_fast, OBJ_BQ_FIST_FLASH_FAST_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

namespace boxing {
// A ball of either kind is in the air (a punch then reaches for it).
bool baseball_in_play();
// A ball's look: its sprite at `scale`, a random turn, `layers` in front of her, falling.
void ball_look(eng::Instance& ball, double scale, double layers, double fall);
// The three splashes a batted ball throws to the side it was hit to.
void bat_splashes(double x, double y, double side);
}
