// The party's followers: each walks the player's trail a fixed number of advances behind.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

constexpr int caterpillar_trail = 76;

#define OBJ_CATERPILLARCHARA_FIELDS(X)                                         \
    X(std::string, name, "zunka")                                              \
    X(double, target, 12)                                                      \
    X(double, follow, 1)                                                       \
    X(double, fun, 0)                                                          \
    X(int, usprite, -1)                                                        \
    X(int, rsprite, -1)                                                        \
    X(int, dsprite, -1)                                                        \
    X(int, lsprite, -1)                                                        \
    X(int, slidesprite, -1)                                                    \
    /* The trail of the leader's last positions this follower walks along. */  \
    X((std::array<double, caterpillar_trail>), remx, {})                       \
    X((std::array<double, caterpillar_trail>), remy, {})                       \
    X((std::array<double, caterpillar_trail>), facing, {})                     \
    X((std::array<double, caterpillar_trail>), sliding, {})                    \
    X(double, walkbuffer, 0)                                                   \
    X(double, walktimer, 0)                                                    \
    X(double, runmove, 0)                                                      \
    X(double, blushtimer, 0)                                                   \
    X(double, ignoredepth, 0)                                                  \
    X(double, mywidth, 0)                                                      \
    X(double, myheight, 0)                                                     \
    X(double, first_end_step, 1)

class obj_caterpillarchara : public eng::Instance {
    VEL_OBJECT(obj_caterpillarchara, eng::Instance)
public:
    static constexpr int trail = caterpillar_trail;
    VEL_FIELDS(obj_caterpillarchara, OBJ_CATERPILLARCHARA_FIELDS)

    void create() override;
    void end_step() override;
    // Standing offset of the current walking set.
    void offset(double& ox, double& oy) const;
};

obj_caterpillarchara* scr_makecaterpillar(double x, double y, double character, int slot);
void scr_caterpillar_interpolate(obj_caterpillarchara& self);
// The first follower of that name, or null.
obj_caterpillarchara* caterpillar_named(const std::string& name);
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
