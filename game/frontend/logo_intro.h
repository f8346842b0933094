// The two openings that lead to the file-select screen: the title logo, which forms out of
// waving strips and scatters into rings, and the chapter intro, which builds the logo piece
// by piece (or, once a file of this chapter exists, shows the queen).
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

#define PROCESS_LOGO_FIELDS(X) \
    X(double, PHASE, 0)        \
    X(double, PHASETIMER, 0)   \
    X(double, PHASEPLUS, 0)    \
    X(double, siner, 0)        \
    X(double, factor, 1)       \
    X(double, factor2, 0)      \
    X(double, AA, 1)           \
    X(double, AB, 1)           \
    X(double, w, 0)            \
    X(double, h, 0)            \
    X(double, chsprite, -1)    \
    X(double, chnum, 2)        \
    X(double, chyoffset, 50)   \
    X(double, NOISE, -1)       \
    X(double, ingame, 0)       \
    X(double, skipped, 0)      \
    X(double, skiptimer, 0)    \
    X(bool, draw_screen, true)

class PROCESS_LOGO : public eng::Instance {
    VEL_OBJECT(PROCESS_LOGO, eng::Instance)
public:
    VEL_FIELDS(PROCESS_LOGO, PROCESS_LOGO_FIELDS)

    void create() override;
    void end_step() override;
    void draw() override;
    void frame(bool paint);

private:
    uint64_t last_frame_ = ~uint64_t(0);
};

#define OBJ_INTRO_CH2_FIELDS(X)  \
    X(double, con, 0)            \
    X(double, timer, 0)          \
    X(bool, files_exist, false)  \
    X(bool, show_queen, false)   \
    X(double, queen_sprite, -1)  \
    X(double, queen_y_pos, -100) \
    X(double, queen_alpha, 0)    \
    X(bool, queen_animate, true) \
    X(double, queen_siner, 0)    \
    X(double, init, 0)           \
    X(double, logotimer, 0)      \
    X(double, logopieces, 0)     \
    X((std::array<double, 9>), drawlogopart, {})

class obj_intro_ch2 : public eng::Instance {
    VEL_OBJECT(obj_intro_ch2, eng::Instance)
public:
    VEL_FIELDS(obj_intro_ch2, OBJ_INTRO_CH2_FIELDS)

    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void logo_frame(bool paint);

private:
    uint64_t last_frame_ = ~uint64_t(0);
};
