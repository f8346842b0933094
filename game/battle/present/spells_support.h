// Effects of the spells that do not deal damage, and the hit/heal flash many others use.
#pragma once
#include <array>

#include "engine/core/instance.h"

// con starts at 1, the state that step treats as the effect in progress. A creator chooses another
// course by setting fail to 1 or con to 20 before the first step.
#define OBJ_PACIFYSPELL_FIELDS(X)     \
    X(double, target, -4)             \
    X(double, con, 1)                 \
    X(double, fail, 0)                \
    X(double, flashcolor, 0xFF0000)   \
    X(double, siner, 0)               \
    X(double, timer, 0)               \
    X(double, zcounter, 0)            \
    X(double, tint, 0)

class obj_pacifyspell : public eng::Instance {
    VEL_OBJECT(obj_pacifyspell, eng::Instance)
public:
    VEL_FIELDS(obj_pacifyspell, OBJ_PACIFYSPELL_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    // Left empty so the base class draws nothing here; what the player sees is the tinted target
    // and the spawned images.
    void draw() override {}
};

// myself is the monster slot, 0 to 2. The default -1 means no slot, so the mist plays without
// touching any monster.
#define OBJ_SPELL_MIST_FIELDS(X)  \
    X(double, target, -4)         \
    X(double, myself, -1)         \
    X(double, initdelay, 0)       \
    X(double, success, 0)         \
    X(double, siner, 0)           \
    X(double, amp, 0)             \
    X(double, stimer, 0)          \
    X(double, started, 0)         \
    X(double, sounded, 0)

// Drawing also drives the outcome: draw counts the delay and the life, and it is where the spare
// happens.
class obj_spell_mist : public eng::Instance {
    VEL_OBJECT(obj_spell_mist, eng::Instance)
public:
    obj_spell_mist();
    VEL_FIELDS(obj_spell_mist, OBJ_SPELL_MIST_FIELDS)
    void draw() override;
};

// The size of star must match the limit of 10 on starcount in step; raising only the limit would
// write past the array.
#define OBJ_HEALANIM_FIELDS(X)                \
    X(double, target, -4)                     \
    X(double, particlesprite, -1)             \
    X(double, particlecolor, 0x00FF00)        \
    X(double, t, 0)                           \
    X(double, sw, 0)                          \
    X(double, sh, 0)                          \
    X(double, starcount, 0)                   \
    X((std::array<double, 10>), star, {})

// The instance owns the stars it spawns, and removes those left whichever way it ends.
class obj_healanim : public eng::Instance {
    VEL_OBJECT(obj_healanim, eng::Instance)
public:
    obj_healanim();
    VEL_FIELDS(obj_healanim, OBJ_HEALANIM_FIELDS)
    void step() override;
    void draw() override {}
    void destroy() override;
    void cleanup() override;

private:
    void drop_stars();
};

// flashspeed sets the length: the flash ends once siner passes about 9.4, so 1 takes ten draws and
// 2 takes five.
#define OBJ_OFLASH_FIELDS(X)        \
    X(double, target, -4)           \
    X(double, flashcolor, 0xFFFFFF) \
    X(double, flashspeed, 1)        \
    X(double, siner, 0)             \
    X(double, started, 0)

class obj_oflash : public eng::Instance {
    VEL_OBJECT(obj_oflash, eng::Instance)
public:
    VEL_FIELDS(obj_oflash, OBJ_OFLASH_FIELDS)
    void create() override;
    void draw() override;
};

// The four arrays are parallel, one index per ring. ringmax can lower the number shown but not
// raise it, since draw caps it at 4.
#define OBJ_HYPNOFX_FIELDS(X)                 \
    X(double, ringmax, 4)                     \
    X(double, timer, 0)                       \
    X((std::array<double, 4>), ringsize, {})  \
    X((std::array<double, 4>), ringradius, {}) \
    X((std::array<double, 4>), ringphase, {}) \
    X((std::array<double, 4>), ringalpha, {})

class obj_hypnofx : public eng::Instance {
    VEL_OBJECT(obj_hypnofx, eng::Instance)
public:
    VEL_FIELDS(obj_hypnofx, OBJ_HYPNOFX_FIELDS)
    void draw() override;
};
