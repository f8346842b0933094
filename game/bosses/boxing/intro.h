// The story duel's opening: the black cover, the robot dropping in, the queen's challenge and
// spinning fall, and the round and fight cards (also shown at later round changes).
#pragma once
#include <array>

#include "engine/core/instance.h"

class obj_thrash_transformation_transition : public eng::Instance {
    VEL_OBJECT(obj_thrash_transformation_transition, eng::Instance)
public:
    void create() override;
    void step() override;
    void draw() override;
};

// The robot's state is 0 while falling and 1 once landed; timer counts from the landing and is
// also written by the queen. basex and basey are the reference for its final place, which is 70
// left of them and 35 above.
#define OBJ_THRASH_INTRO_FIELDS(X)      \
    X(double, state, 0)                 \
    X(double, timer, 0)                 \
    X(double, movetime, 0)              \
    X(double, shaketimer, 4)            \
    X(double, basex, 320)               \
    X(double, basey, 390)               \
    X(double, headsprite, -1)           \
    X(double, headcolor, 0xFFFFFF)

class obj_thrash_intro : public eng::Instance {
    VEL_OBJECT(obj_thrash_intro, eng::Instance)
public:
    VEL_FIELDS(obj_thrash_intro, OBJ_THRASH_INTRO_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// con is the stage, raised from 0 to 1 by the robot and advanced by her own step after that. timer
// restarts at each of her own stage changes.
#define OBJ_BQUEEN_INTRO_FIELDS(X)  \
    X(double, con, 0)               \
    X(double, timer, 0)

class obj_bqueen_intro : public eng::Instance {
    VEL_OBJECT(obj_bqueen_intro, eng::Instance)
public:
    VEL_FIELDS(obj_bqueen_intro, OBJ_BQUEEN_INTRO_FIELDS)
    void create() override;
    void step() override;
};

using CardOffsets = std::array<double, 5>;

// CardOffsets has room for five pieces; this card moves the first four and the fight card uses all
// five.
#define OBJ_RIDODAZUZ_INTRO_ROUND_FIELDS(X)  \
    X(double, timer, 0)                      \
    X(CardOffsets, xoffset, {})              \
    X(CardOffsets, yoffset, {})

class obj_ridodazuz_intro_round : public eng::Instance {
    VEL_OBJECT(obj_ridodazuz_intro_round, eng::Instance)
public:
    VEL_FIELDS(obj_ridodazuz_intro_round, OBJ_RIDODAZUZ_INTRO_ROUND_FIELDS)
    void create() override;
    void draw() override;
    void end_step() override;
    // Advances the clock by one on every call, so it must run once a frame, from draw or from
    // end_step but not both.
    void update(bool paint);
};

// letterspeed1 drives the two outer letters and letterspeed2 the two beside the middle one.
#define OBJ_RIDODAZUZ_INTRO_FIGHT_FIELDS(X)  \
    X(double, timer, 0)                      \
    X(CardOffsets, xoffset, {})              \
    X(double, letterspeed1, 5)               \
    X(double, letterspeed2, 2.5)

class obj_ridodazuz_intro_fight : public eng::Instance {
    VEL_OBJECT(obj_ridodazuz_intro_fight, eng::Instance)
public:
    VEL_FIELDS(obj_ridodazuz_intro_fight, OBJ_RIDODAZUZ_INTRO_FIGHT_FIELDS)
    void create() override;
    void draw() override;
    void end_step() override;
    void update(bool paint);
};
