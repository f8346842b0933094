// The story duel's loss screen: two black blocks slam shut over the ring, then "Don't give
// up...!" over the robot on its bench, with FIGHT AGAIN (the duel from round 1 in the same
// battle, the battle's starting inventory back) and RETIRE (the failure screen's continue);
// and the duel's white sheets.
#pragma once
#include "engine/core/instance.h"

#define OBJ_CLOSING_BLOCK_FIELDS(X) \
    X(double, grav, 0)              \
    X(double, state, 0)             \
    X(double, spark_frame, 0)

// The left half of the closing blocks: it accelerates from the left edge to the middle and
// raises the slam's dust there.
class obj_closing_block_left : public eng::Instance {
    VEL_OBJECT(obj_closing_block_left, eng::Instance)
public:
    VEL_FIELDS(obj_closing_block_left, OBJ_CLOSING_BLOCK_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// Its mirror from the right edge, silent.
class obj_closing_block_right : public eng::Instance {
    VEL_OBJECT(obj_closing_block_right, eng::Instance)
public:
    VEL_FIELDS(obj_closing_block_right, OBJ_CLOSING_BLOCK_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_BOXING_CLOSING_BLOCK_DUST_FIELDS(X) \
    X(double, grow_x, 0)                        \
    X(double, grow_y, 0)

// A puff of the slam: drifts, slows, grows, gone at the end of its animation.
class obj_boxing_closing_block_dust : public eng::Instance {
    VEL_OBJECT(obj_boxing_closing_block_dust, eng::Instance)
public:
    VEL_FIELDS(obj_boxing_closing_block_dust, OBJ_BOXING_CLOSING_BLOCK_DUST_FIELDS)
    void create() override;
    void step() override;
    void animation_end() override;
};

#define OBJ_BOXING_LOSS_CONTROLLER_FIELDS(X) \
    X(double, state, 0)                      \
    X(double, timer, 0)                      \
    X(double, con, 0)                        \
    X(double, fade, 0)                       \
    X(double, done, 0)

class obj_boxing_loss_controller : public eng::Instance {
    VEL_OBJECT(obj_boxing_loss_controller, eng::Instance)
public:
    VEL_FIELDS(obj_boxing_loss_controller, OBJ_BOXING_LOSS_CONTROLLER_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    // One frame of its work; `paint` false when nothing is drawn this frame.
    void update(bool paint);

private:
    void retry();
};

#define O_BQ_WHITEFADE_FIELDS(X) \
    X(double, state, 0)          \
    X(double, dont_fade_out, 0)

// A white sheet over the whole ring: in to beyond opaque, then out again unless held.
class o_bq_whitefade : public eng::Instance {
    VEL_OBJECT(o_bq_whitefade, eng::Instance)
public:
    VEL_FIELDS(o_bq_whitefade, O_BQ_WHITEFADE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// The sheet over a retry's reset: opaque at once, gone in 50 frames.
class o_bq_whitefade_persistent : public eng::Instance {
    VEL_OBJECT(o_bq_whitefade_persistent, eng::Instance)
public:
    void create() override;
    void step() override;
    void draw() override;
};
