// Backdrops for moments of speed and power: the rushing streak field with its rising pieces
// and drone, and the mirrored speed-line burst of the boxing duel's finishing hit.
#pragma once
#include "engine/core/instance.h"

#define OBJ_ANIME_BG_CONTROLLER_FIELDS(X) \
    X(double, f, 2)                       \
    X(double, timer, 0)                   \
    X(double, init, 0)                    \
    X(double, linesfxtimer, 0)            \
    X(double, dronesfx, -1)               \
    X(double, c_extra, 12802815)

class obj_anime_bg_controller : public eng::Instance {
    VEL_OBJECT(obj_anime_bg_controller, eng::Instance)
public:
    VEL_FIELDS(obj_anime_bg_controller, OBJ_ANIME_BG_CONTROLLER_FIELDS)
    void create() override;
    void draw() override;
    void end_step() override;
    void destroy() override;
    void room_end() override { instance_destroy(); }
    void user_event(int) override {}
    void advance(bool paint);
};

// The rising pieces: each takes its alpha from the controller when it is made.
class obj_anime_bg_piece : public eng::Instance {
    VEL_OBJECT(obj_anime_bg_piece, eng::Instance)
public:
    void create() override;
    void step() override;
    virtual double limit() const { return -16; }
};
#define ANIME_PIECE(N, LIMIT)                           \
    class N : public obj_anime_bg_piece {               \
        VEL_OBJECT(N, obj_anime_bg_piece)               \
    public:                                             \
        void create() override;                         \
        double limit() const override { return LIMIT; } \
    };
ANIME_PIECE(obj_anime_bg_ellipse, -48)
ANIME_PIECE(obj_anime_bg_star, -16)
ANIME_PIECE(obj_anime_bg_dot, -16)
ANIME_PIECE(obj_anime_bg_line, -600)
#undef ANIME_PIECE

#define OBJ_ANIME_BG_ENDING_FIELDS(X) X(double, drone, -1)

// Fades the drone out after its backdrop has gone.
class obj_anime_bg_ending : public eng::Instance {
    VEL_OBJECT(obj_anime_bg_ending, eng::Instance)
public:
    VEL_FIELDS(obj_anime_bg_ending, OBJ_ANIME_BG_ENDING_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void draw() override {}
};

#define OBJ_FX_SPEEDLINES_FIELDS(X) \
    X(double, flipA, 1)             \
    X(double, flipB, 1)             \
    X(double, flashframe, 0)

class obj_fx_speedlines : public eng::Instance {
    VEL_OBJECT(obj_fx_speedlines, eng::Instance)
public:
    VEL_FIELDS(obj_fx_speedlines, OBJ_FX_SPEEDLINES_FIELDS)
    void create() override;
    void draw() override;
};
