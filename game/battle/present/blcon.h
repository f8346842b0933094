// An enemy's speech balloon: it makes the typewriter for the enemy's line and goes with it.
#pragma once
#include <string>

#include "engine/core/instance.h"

#define OBJ_BATTLEBLCON_FIELDS(X)   \
    X(double, mywriter, -4)         \
    X(double, auto_length, 0)       \
    X(double, side, 1)              \
    X(double, xoffset, 0)           \
    X(double, init, 0)              \
    X(double, initwritingx, 0)      \
    X(double, initwritingy, 0)      \
    X(double, writingx, 0)          \
    X(double, writingy, 0)          \
    X(double, balloonwidth, 0)      \
    X(double, balloonheight, 0)     \
    X(double, stringmax, 0)         \
    X(double, linecount, 0)         \
    X(double, hspace, 8)            \
    X(double, vspace, 18)

class obj_battleblcon : public eng::Instance {
    VEL_OBJECT(obj_battleblcon, eng::Instance)
public:
    obj_battleblcon();
    VEL_FIELDS(obj_battleblcon, OBJ_BATTLEBLCON_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int) override {}

    // Sizes the balloon to its typed text and places it clear of the balloons opened before it;
    // false while its typewriter has not laid the text out.
    bool lay_out();

private:
    // How far this balloon moves down (up when negative) to keep clear of the balloons
    // opened before it.
    double clear_of_earlier_balloons();
};

// Width in pixels of a Japanese message laid out with a cell width of `hspace`.
double blcon_ja_width(const std::string& msg, double hspace);
