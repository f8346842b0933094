// The party's followers: each walks the player's trail a fixed number of advances behind.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

class obj_caterpillarchara : public eng::Instance {
    VEL_OBJECT(obj_caterpillarchara, eng::Instance)
public:
    static constexpr int trail = 76;
    std::string name = "zunka";
    double target = 12, follow = 1, fun = 0;
    int usprite = -1, rsprite = -1, dsprite = -1, lsprite = -1, slidesprite = -1;
    std::array<double, trail> remx{}, remy{}, facing{}, sliding{};
    double walkbuffer = 0, walktimer = 0, runmove = 0, blushtimer = 0, ignoredepth = 0;
    double mywidth = 0, myheight = 0;
    double first_end_step = 1;

    void create() override;
    void end_step() override;
    // Standing offset of the current walking set.
    void offset(double& ox, double& oy) const;
};

obj_caterpillarchara* scr_makecaterpillar(double x, double y, double character, int slot);
void scr_caterpillar_interpolate(obj_caterpillarchara& self);
void scr_caterpillar_facing(double dir);
void scr_caterpillar_facing_single(const std::string& name, const std::string& letter);
// -1 for anything but "d", "r", "u", "l".
double scr_facing_letter_to_number(const std::string& letter);
void scr_caterpillar_stackandinterpolate();
void scr_getchar(double character);
void scr_losechar();

// Swaps the Zunka and Akwen followers for still markers kept in the caller's `z` and `a`,
// and back.
void scr_markify_caterpillar(eng::Instance& self);
void scr_unmarkify_caterpillar(eng::Instance& self);

#define OBJ_CATERPILLARCHARA_ZUNKABREAKSPOTS_FIELDS(X)  \
    X(double, con, 0)                                   \
    X(double, zunkastart, 1)                            \
    X(double, follower, eng::noone)                     \
    X(double, actor, eng::noone)                        \
    X(double, kickmarker, eng::noone)                   \
    X(double, vase, eng::noone)

// Zunka leaves the line to kick the queen's vases, then walks back to her place.
class obj_caterpillarchara_zunkabreakspots : public eng::Instance {
    VEL_OBJECT(obj_caterpillarchara_zunkabreakspots, eng::Instance)
public:
    VEL_FIELDS(obj_caterpillarchara_zunkabreakspots, OBJ_CATERPILLARCHARA_ZUNKABREAKSPOTS_FIELDS)
    void step() override;
    void draw() override {}
};
