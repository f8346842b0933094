// The duel's last attack and its finale: the giant ball she charges over the ring while rings
// of light close on it, batted back into the sky to fall on her behind a white flash; then she
// glows red, speaks, leaps and fires her fist, which the robot flies up to meet.
#pragma once
#include "engine/core/instance.h"

#define OBJ_BQ_BASEBALL_FINAL_FIELDS(X)   \
    X(double, arcade, 0)                  \
    X(double, f, 2)                       \
    X(double, hit, -1)                    \
    X(double, state, 0)                   \
    X(double, acc, 0)                     \
    X(double, spin_speed, 3)              \
    X(double, hit_timer, 0)               \
    X(double, hit_direction, -1)          \
    X(double, xbase, 0)                   \
    X(double, ybase, 0)                   \
    X(double, player_basex, 0)            \
    X(double, player_basey, 0)            \
    X(double, player_shake_timer, 0)      \
    X(double, specialcontimer, 0)         \
    X(double, drawn, 0)                   \
    X(double, reticletimer, 0)            \
    X(double, hum, -1)

class o_boxingcontroller_fist_hitbox;
class o_boxingcontroller;

class obj_bq_baseball_final : public eng::Instance {
    VEL_OBJECT(obj_bq_baseball_final, eng::Instance)
public:
    VEL_FIELDS(obj_bq_baseball_final, OBJ_BQ_BASEBALL_FINAL_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
    void draw() override;
    void on_fist(o_boxingcontroller_fist_hitbox& fist);
    void on_robot(o_boxingcontroller& robot);
};

#define OBJ_BQ_BASEBALL_FINAL_HITS_BOSS_FIELDS(X) X(double, state, 0)

class obj_bq_baseball_final_hits_boss : public eng::Instance {
    VEL_OBJECT(obj_bq_baseball_final_hits_boss, eng::Instance)
public:
    VEL_FIELDS(obj_bq_baseball_final_hits_boss, OBJ_BQ_BASEBALL_FINAL_HITS_BOSS_FIELDS)
    void create() override;
    void step() override;
};

// A plain white flash over nearly everything, for two frames.
#define O_BQ_SCREEN_FLASH_FIELDS(X) X(double, timer, 0)
class o_bq_screen_flash : public eng::Instance {
    VEL_OBJECT(o_bq_screen_flash, eng::Instance)
public:
    VEL_FIELDS(o_bq_screen_flash, O_BQ_SCREEN_FLASH_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define O_CHARGE_RING_CONTROLLER_FIELDS(X) \
    X(double, frequencyD, 20)              \
    X(double, frequency, 1)                \
    X(double, ringcount, 0)                \
    X(double, timer, 0)

// Makes rings of light that close on its point, for its 50 frames.
class o_charge_ring_controller : public eng::Instance {
    VEL_OBJECT(o_charge_ring_controller, eng::Instance)
public:
    VEL_FIELDS(o_charge_ring_controller, O_CHARGE_RING_CONTROLLER_FIELDS)
    void step() override;
};

#define O_CHARGE_RING_FIELDS(X)   \
    X(double, radStart, 150)      \
    X(double, radCurrent, 150)    \
    X(double, radLast, 150)       \
    X(double, radA, 0)            \
    X(double, width, 10)          \
    X(double, widthC, 0)          \
    X(double, quality, 24)        \
    X(double, alpha, 0.5)

class o_charge_ring : public eng::Instance {
    VEL_OBJECT(o_charge_ring, eng::Instance)
public:
    VEL_FIELDS(o_charge_ring, O_CHARGE_RING_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define O_CHARGE_RING_PARTICLE_FIELDS(X) \
    X(double, xs, 0)                     \
    X(double, ys, 0)

class o_charge_ring_particle : public eng::Instance {
    VEL_OBJECT(o_charge_ring_particle, eng::Instance)
public:
    VEL_FIELDS(o_charge_ring_particle, O_CHARGE_RING_PARTICLE_FIELDS)
    void create() override;
    void step() override;
};

// ---- the finale ----

// A spark burst or a smoke puff over her, gone at the end of its frames.
#define OBJ_BOXING_CRESCENT_FIELDS(X) X(double, last_frame, 3)
class obj_boxing_crescent : public eng::Instance {
    VEL_OBJECT(obj_boxing_crescent, eng::Instance)
public:
    VEL_FIELDS(obj_boxing_crescent, OBJ_BOXING_CRESCENT_FIELDS)
    void create() override;
    void step() override;
};
class obj_boxing_smoke : public obj_boxing_crescent {
    VEL_OBJECT(obj_boxing_smoke, obj_boxing_crescent)
public:
    void create() override;
};

#define OBJ_BOXINGQUEEN_ROCKET_PUNCH_IDLE_FIELDS(X) X(double, timer, 0)
// The fist on her arm as she leaps into her pose.
class obj_boxingqueen_rocket_punch_idle : public eng::Instance {
    VEL_OBJECT(obj_boxingqueen_rocket_punch_idle, eng::Instance)
public:
    VEL_FIELDS(obj_boxingqueen_rocket_punch_idle, OBJ_BOXINGQUEEN_ROCKET_PUNCH_IDLE_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
};

#define OBJ_ROCKETPUNCH_QUEEN_FIELDS(X) \
    X(double, con, 0)                   \
    X(double, timer, 0)                 \
    X(double, rocketpunch, -4)

class obj_rocketpunch_queen : public eng::Instance {
    VEL_OBJECT(obj_rocketpunch_queen, eng::Instance)
public:
    VEL_FIELDS(obj_rocketpunch_queen, OBJ_ROCKETPUNCH_QUEEN_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_ROCKETPUNCH_FIST_FIELDS(X) \
    X(double, con, 0)                  \
    X(double, timer, 0)                \
    X(double, timerb, 0)

class obj_rocketpunch_fist : public eng::Instance {
    VEL_OBJECT(obj_rocketpunch_fist, eng::Instance)
public:
    VEL_FIELDS(obj_rocketpunch_fist, OBJ_ROCKETPUNCH_FIST_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

class obj_rocketpunch_afterimage : public eng::Instance {
    VEL_OBJECT(obj_rocketpunch_afterimage, eng::Instance)
public:
    void create() override;
    void step() override;
};

#define OBJ_ROCKETPUNCH_BHERO_FIELDS(X) \
    X(double, con, 0)                   \
    X(double, drawwhite, 0)             \
    X(double, split, 0)                 \
    X(double, splitfriction, 0.01)      \
    X(double, splity, 0)                \
    X(double, shakeamt, 0)              \
    X(double, remx, 0)                  \
    X(double, remy, 0)                  \
    X(double, headsprite, -1)           \
    X(double, headcolor, 0xFFFFFF)

// The robot flying up to meet her fist; the clash whites out the ring and ends the duel.
class obj_rocketpunch_bhero : public eng::Instance {
    VEL_OBJECT(obj_rocketpunch_bhero, eng::Instance)
public:
    VEL_FIELDS(obj_rocketpunch_bhero, OBJ_ROCKETPUNCH_BHERO_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
};

namespace boxing {
// The red glow of her last moments, on her and on the rocket-punch pieces.
double red_alpha();
// Hands the battle back to the mansion-top scene, which takes it down and moves on.
void hand_back_to_scene();
}
