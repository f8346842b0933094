// The duel's own backdrop, back to front: a black sheet, blue sheets sliding down from the
// horizon, a corridor of two mirrored walls rushing past, and the half-strength dimming of
// the boxing turns.
#pragma once
#include "engine/core/instance.h"

#define OBJ_BOXINGQUEEN_BLACK_BG_FIELDS(X) X(double, column, -1)

// It also paints the blue sheets in front of it, a band of rows at a time: they span the ring
// side to side, so one column of the stack, blended as the sheets would blend, gives every row.
class obj_boxingqueen_black_bg : public eng::Instance {
    VEL_OBJECT(obj_boxingqueen_black_bg, eng::Instance)
public:
    VEL_FIELDS(obj_boxingqueen_black_bg, OBJ_BOXINGQUEEN_BLACK_BG_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void cleanup() override;
    // False when something else is drawn among the sheets or the view is not whole pixels:
    // then every sheet draws itself.
    bool paint_sheets();

private:
    // The stack's column worked out before the frame is drawn: working it out while drawing
    // would write out the screen's own clear, which the bands cover anyway. `key` says which
    // sheets and view it was worked out for.
    static constexpr int kRows = 1024;
    struct Runs {
        double key = -1;
        int n = 0;
        int top[kRows + 1];
        eng::Color colour[kRows];
    };
    Runs runs_;
    void work_out_runs(double key, int h, double view_y);
    static double sheets_key(int h, double view_y);
};

namespace boxing {
// Whether a picture drawn at `depth` this frame is covered before the frame ends: something
// drawn after it fills the whole view with an opaque colour (the arcade machine's screen). The
// areas above set it; null while none does.
extern bool (*covered_later)(double depth);
inline bool hidden_at(double depth) { return covered_later && covered_later(depth); }
// Off, every sheet draws itself and the wall is drawn upright, slice by slice (the picture is
// the same either way, to the pixel; the benchmark compares the two).
extern bool compose_backdrop;
}

#define OBJ_3D_BG_EFFECT_FIELDS(X) \
    X(double, siner, 500)          \
    X(double, rectsiner, 0)        \
    X(double, slow_down, 0)        \
    X(double, f, 2)                \
    X(double, wall, -1)            \
    X(double, strip, -1)           \
    X(double, drawn, 0)

class obj_3d_bg_effect : public eng::Instance {
    VEL_OBJECT(obj_3d_bg_effect, eng::Instance)
public:
    VEL_FIELDS(obj_3d_bg_effect, OBJ_3D_BG_EFFECT_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void cleanup() override;
    // One frame of its work; `paint` false when nothing is drawn this frame.
    void update(bool paint);

private:
    // The corridor's strip turned onto its side and faded as its slices are drawn, made once;
    // -1 when it could not be.
    int turned_strip(int sprite);
};

#define OBJ_BG_SQUARE_FIELDS(X) \
    X(double, siner, 0)         \
    X(double, slow_down, 0)     \
    X(double, parked, 0)

// One blue sheet; past the bottom it is parked out of sight until the corridor sends it
// down again, so that the endless stream asks the heap for nothing.

class obj_bg_square : public eng::Instance {
    VEL_OBJECT(obj_bg_square, eng::Instance)
public:
    VEL_FIELDS(obj_bg_square, OBJ_BG_SQUARE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    // Back at the horizon, transparent, sliding from the start.
    void restart();
};

// Darkens the ring to half while the robots box, and lifts again between turns.
class o_boxing_black_battle_bg : public eng::Instance {
    VEL_OBJECT(o_boxing_black_battle_bg, eng::Instance)
public:
    void create() override;
    void end_step() override;
    void draw() override;
    void update(bool paint);
};
