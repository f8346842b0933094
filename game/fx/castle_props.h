// The castle town's small animated props and a few effects other areas borrow: torches,
// houses, the shop front, the cauldron glow, the painting, light sprites, dust puffs, the
// dust pile and the block tree.
#pragma once
#include "engine/base/random_stream.h"
#include "game/overworld/interact.h"

class obj_castle_torch : public eng::Instance {
    VEL_OBJECT(obj_castle_torch, eng::Instance)
public:
    obj_castle_torch();
    void create() override;
};

// Its frame depends on where it stands, so moving a house in its room can change its look.
class obj_castle_house : public eng::Instance {
    VEL_OBJECT(obj_castle_house, eng::Instance)
public:
    obj_castle_house();
    void create() override;
};

class obj_castle_shop : public eng::Instance {
    VEL_OBJECT(obj_castle_shop, eng::Instance)
public:
    // Sets the ordinary sprite; create runs later and may swap it for the Japanese one.
    obj_castle_shop();
    void create() override;
};

class obj_castle_cauldron_glow : public eng::Instance {
    VEL_OBJECT(obj_castle_cauldron_glow, eng::Instance)
public:
    obj_castle_cauldron_glow();
    void create() override { image_speed = 0.2; }
};

// 0 until the painting is first talked to, then 1 for as long as the instance lives.
#define OBJ_BLUHPAINTING_FIELDS(X) X(double, bluh, 0)

class obj_bluhpainting : public obj_interactable {
    VEL_OBJECT(obj_bluhpainting, obj_interactable)
public:
    obj_bluhpainting();
    VEL_FIELDS(obj_bluhpainting, OBJ_BLUHPAINTING_FIELDS)
    void create() override { image_speed = 0; }
    void user_event(int n) override;
};

// sinx and siny divide the clock, so larger values give slower, wider swings. period is the
// largest move per step, not a duration, and factor scales the alpha.
#define OBJ_LIGHTFAIRY_FIELDS(X) \
    X(double, siner, 0)          \
    X(double, sinx, 18)          \
    X(double, siny, 18)          \
    X(double, period, 1)         \
    X(double, factor, 1)

class obj_lightfairy : public eng::Instance {
    VEL_OBJECT(obj_lightfairy, eng::Instance)
public:
    obj_lightfairy();
    VEL_FIELDS(obj_lightfairy, OBJ_LIGHTFAIRY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// Short-lived puff that removes itself through alarm 5, so its creator needn't track it.
class obj_slidedust : public eng::Instance {
    VEL_OBJECT(obj_slidedust, eng::Instance)
public:
    obj_slidedust();
    void create() override;
    void alarm_event(int n) override;
};

// A puff of dust that drifts up and fades.
class obj_dustball : public eng::Instance {
    VEL_OBJECT(obj_dustball, eng::Instance)
public:
    obj_dustball();
    void create() override;
    void step() override;
};

// Differs from the plain ball only in its speed and friction; step is inherited, so it fades at
// the same rate.
class obj_dustball_pilebreak : public obj_dustball {
    VEL_OBJECT(obj_dustball_pilebreak, obj_dustball)
public:
    void create() override;
};

// siner is the wobble's clock. bust goes from 0 to 1 once and stops the puffs, the wobble and
// further talks.
#define OBJ_DUSTPILE_FIELDS(X) \
    X(double, siner, 0)        \
    X(double, bust, 0)

class obj_dustpile : public obj_interactable {
    VEL_OBJECT(obj_dustpile, obj_interactable)
public:
    obj_dustpile();
    VEL_FIELDS(obj_dustpile, OBJ_DUSTPILE_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void user_event(int n) override;
    void draw() override;

private:
    // Seeded again in create, before the burst draws from it.
    eng::RandomStream looks_{0};  // where the burst's balls start
};

// blocktimer counts the steps of one shedding cycle. block holds the id of the falling block and
// isn't a valid instance between cycles.
#define OBJ_BLOCKTREE_BG_FIELDS(X) \
    X(double, siner, 0)            \
    X(double, blocktimer, 0)       \
    X(double, block, -4)

class obj_blocktree_bg : public eng::Instance {
    VEL_OBJECT(obj_blocktree_bg, eng::Instance)
public:
    obj_blocktree_bg();
    VEL_FIELDS(obj_blocktree_bg, OBJ_BLOCKTREE_BG_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    // create seeds it again before the first draw from it, so the seed given here has no effect on
    // the looks.
    eng::RandomStream looks_{0};  // its sway and the blocks it sheds
};
