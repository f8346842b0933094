// The damaging spells' own effects: the Busters' swing and bolt, IceShock, SnowGrave.
#pragma once
#include <array>

#include "engine/core/instance.h"

// Each entry is type, name and starting value, and the class hands the whole list to VEL_FIELDS.
// Counts and flags are doubles too, so using one as an array index needs a cast.
#define OBJ_RUDEBUSTER_ANIM_FIELDS(X)  \
    X(double, t, 0)                    \
    X(double, damage, 0)               \
    X(double, star, 0)                 \
    X(double, caster, 0)               \
    X(double, target, -4)              \
    X(double, red, 0)                  \
    X(double, battlemode, 0)

class obj_rudebuster_anim : public eng::Instance {
    VEL_OBJECT(obj_rudebuster_anim, eng::Instance)
public:
    obj_rudebuster_anim();
    VEL_FIELDS(obj_rudebuster_anim, OBJ_RUDEBUSTER_ANIM_FIELDS)
    void create() override;
    void step() override;
};

// The first six entries repeat those after t in the list above, with the same names and defaults,
// so keep the two in step. The array types stand in parentheses because the comma inside
// std::array<double, 32> would otherwise split one macro argument into two. aft holds 32 values
// and burst 8, all starting at 0, and operator[] checks no bounds.
#define OBJ_RUDEBUSTER_BOLT_FIELDS(X)         \
    X(double, damage, 0)                      \
    X(double, star, 0)                        \
    X(double, caster, 0)                      \
    X(double, target, -4)                     \
    X(double, red, 0)                         \
    X(double, battlemode, 0)                  \
    X(double, targetx, 0)                     \
    X(double, targety, 0)                     \
    X(double, bolt_timer, 0)                  \
    X(double, chosen_bolt, 0)                 \
    X(double, final_bolt, 0)                  \
    X(double, explode, 0)                     \
    X(double, t, 0)                           \
    X(double, aimed, 0)                       \
    X((std::array<double, 32>), aft, {})      \
    X(double, aftcount, 0)                    \
    X((std::array<double, 8>), burst, {})

class obj_rudebuster_bolt : public eng::Instance {
    VEL_OBJECT(obj_rudebuster_bolt, eng::Instance)
public:
    obj_rudebuster_bolt();
    VEL_FIELDS(obj_rudebuster_bolt, OBJ_RUDEBUSTER_BOLT_FIELDS)
    void step() override;

    // The press bonus for a press d frames before arrival (d < 0: no press).
    static double press_bonus(double d);

private:
    void aim();
    void explode_now();
};

// All three hex slots start at -4, the same value target starts with, rather than at the 0 that {}
// would give.
#define OBJ_ICESPELL_FIELDS(X)              \
    X(double, timer, 0)                     \
    X(double, star, 0)                      \
    X(double, damage, 0)                    \
    X(double, caster, 0)                    \
    X(double, target, -4)                   \
    X((std::array<double, 3>), hex, {-4, -4, -4})

// Only draw is overridden, so whatever this class itself advances from frame to frame has to
// advance there.
class obj_icespell : public eng::Instance {
    VEL_OBJECT(obj_icespell, eng::Instance)
public:
    VEL_FIELDS(obj_icespell, OBJ_ICESPELL_FIELDS)
    void draw() override;
};

#define OBJ_ICESPELL_HEXAGON_FIELDS(X)  \
    X(double, rotspeed, 4)              \
    X(double, timer, 0)                 \
    X(double, con, 0)

// SleepMist borrows this class for its flakes: right after creating one, obj_spell_mist::draw
// overwrites the sprite, the scale, con and rotspeed. Values set in the constructor or in create
// must therefore stay open to later change.
class obj_icespell_hexagon : public eng::Instance {
    VEL_OBJECT(obj_icespell_hexagon, eng::Instance)
public:
    obj_icespell_hexagon();
    VEL_FIELDS(obj_icespell_hexagon, OBJ_ICESPELL_HEXAGON_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_SPELL_SNOWGRAVE_FIELDS(X)  \
    X(double, timer, 0)                \
    X(double, bgalpha, 0)              \
    X(double, snowspeed, 0)            \
    X(double, damage, 0)               \
    X(double, caster, 0)               \
    X(double, altpath, 0)              \
    X(double, textwait, 0)             \
    X(double, fn, -4)                  \
    X(double, fb, -4)                  \
    X(double, fncon, 0)                \
    X(double, fntimer, 0)              \
    X(double, amplitude, 0)            \
    X(double, fnstarty, 0)

// There is no step override, so the class's own frame-by-frame work hangs on draw. Moving it to
// step would change when it runs.
class obj_spell_snowgrave : public eng::Instance {
    VEL_OBJECT(obj_spell_snowgrave, eng::Instance)
public:
    VEL_FIELDS(obj_spell_snowgrave, OBJ_SPELL_SNOWGRAVE_FIELDS)
    void create() override;
    void draw() override;

private:
    void hit();
    void alternate_cast();
};

#define OBJ_SPELL_SNOWGRAVE_SNOWFLAKE_FIELDS(X)  \
    X(double, siner, 0)                          \
    X(double, timer, 0)

// A separate class from the flakes of SleepMist, which are obj_icespell_hexagon instances wearing
// a snowflake sprite.
class obj_spell_snowgrave_snowflake : public eng::Instance {
    VEL_OBJECT(obj_spell_snowgrave_snowflake, eng::Instance)
public:
    obj_spell_snowgrave_snowflake();
    VEL_FIELDS(obj_spell_snowgrave_snowflake, OBJ_SPELL_SNOWGRAVE_SNOWFLAKE_FIELDS)
    void step() override;
    void draw() override;
};
