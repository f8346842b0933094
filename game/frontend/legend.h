// The two narrated picture sequences: the opening legend before the title logo, and the
// dark retelling a mansion scene sends the party to.
#pragma once
#include "engine/core/instance.h"

// Type, name and starting value of each field, in the form VEL_FIELDS takes. con is the stage and
// contimer its clock. The chunk fields drive the full-screen overlay, while c_chunkamt and
// c_chunkamt2 bring in images 1 and 2 of pic.
#define OBJ_LEGEND_FIELDS(X)   \
    X(double, con, 1)          \
    X(double, contimer, 0)     \
    X(double, textimer, 0)     \
    X(double, pic, -1)         \
    X(double, chunkfade, 0)    \
    X(double, chunkamt, 1)     \
    X(double, fadespeed, 0.02) \
    X(double, fadecolor, 0)    \
    X(double, border, 1)       \
    X(double, c_chunkamt, 0)   \
    X(double, c_chunkamt2, 0)  \
    X(double, con_alph, 0)     \
    X(double, xoff, 0)         \
    X(double, yoff, 0)         \
    X(double, xtimer, 0)       \
    X(double, ytimer, 0)       \
    X(double, ingame, 0)       \
    X(double, skipped, 0)      \
    X(double, skiptimer, 0)    \
    X(double, skip_buffer, 10) \
    X(bool, draw_screen, true) \
    X(double, frame_fade, 0)   \
    X(double, frame_fade2, 0)

class obj_legend : public eng::Instance {
    VEL_OBJECT(obj_legend, eng::Instance)
public:
    VEL_FIELDS(obj_legend, OBJ_LEGEND_FIELDS)

    void create() override;
    void alarm_event(int n) override;
    void end_step() override;
    void draw() override;
    // Advances the sequence by one pass, whether or not it paints; repeated calls in a world frame
    // return at once.
    void frame(bool paint);

private:
    void stages(bool paint);
    void picture(double px, double py, bool paint);
    void skip();
    // Starts at the largest value, which differs from frame number 0, so the first pass is not
    // mistaken for a repeat.
    uint64_t last_frame_ = ~uint64_t(0);
};

// pic is the picture behind and picb the one fading in over it, with con_alph and con_alphb as
// their amounts; -1 means no picture.
#define OBJ_LEGEND_NEO_FIELDS(X) \
    X(double, con, 3)            \
    X(double, contimer, 0)       \
    X(double, pic, -1)           \
    X(double, picb, -1)          \
    X(double, picx, 0)           \
    X(double, picy, 0)           \
    X(double, picxb, 0)          \
    X(double, picyb, 0)          \
    X(double, con_alph, 0)       \
    X(double, con_alphb, 0)      \
    X(double, chunkamt, 1)       \
    X(double, fadespeed, 0.02)   \
    X(double, border, 2)         \
    X(bool, fire, false)         \
    X(double, flameya, 0)        \
    X(double, flamealpha, 0.7)   \
    X(double, wave_siner, 0)     \
    X(double, flamesiner, 0)     \
    X(double, song, -1)

class obj_legend_neo : public eng::Instance {
    VEL_OBJECT(obj_legend_neo, eng::Instance)
public:
    VEL_FIELDS(obj_legend_neo, OBJ_LEGEND_NEO_FIELDS)

    void create() override;
    void end_step() override;
    void draw() override;
    void frame(bool paint);

private:
    // Replaces the shown page, with one x for Japanese and one for other languages.
    void page(int n, double x_en, double x_ja);
    uint64_t last_frame_ = ~uint64_t(0);
};
