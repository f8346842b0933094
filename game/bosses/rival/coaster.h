// The rival's first battle is fought from roller-coaster carts: the heroes ride three carts on
// the left, he rides one on the right. The controller builds the picture and closes each bump
// ride; the rival's cart changes lanes, calls the hero cart of the lane it takes and takes the
// bumps; the hero carts dash, bounce back and carry their battle heroes. The small effects of
// the coaster (particles, smoke, feathers) and the two helpers of its start and end live here.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define O_COASTER_CONTROLLER_FIELDS(X)             \
    X((std::array<double, 3>), HeroCoaster, {-4, -4, -4}) \
    X(double, UlwickCoaster, -4)                   \
    X((std::array<double, 3>), yspot, {})          \
    X(double, actcon, 0)                           \
    X(double, timer, 0)                            \
    X(double, timermax, 180)                       \
    X(double, playerinputtimer, 0)                 \
    X(double, playerinput, 0)                      \
    X(double, buttonspressed, 0)                   \
    X(double, bumpmercy, 0)

class o_coaster_controller : public eng::Instance {
    VEL_OBJECT(o_coaster_controller, eng::Instance)
public:
    VEL_FIELDS(o_coaster_controller, O_COASTER_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define O_COASTER_HERO_FIELDS(X)       \
    X(double, HeroID, 0)               \
    X(double, con, 0)                  \
    X(double, bump, 0)                 \
    X(double, mykeybuffer, 0)          \
    X(double, damaged, 0)              \
    X(double, disabled, 0)             \
    X(double, disabledtimer, 0)        \
    X(double, disabledtype, 0)         \
    X(double, nitro, 0)                \
    X(double, siner, 0)                \
    X(double, forceact, 1)             \
    X(double, introanim, 1)            \
    X(double, actoncondelay, 0)        \
    X(double, userealsprite, 0)        \
    X(double, endscene, 0)             \
    X(double, endscenetimer, 0)        \
    X(double, back, -4)

class o_coaster_hero : public eng::Instance {
    VEL_OBJECT(o_coaster_hero, eng::Instance)
public:
    VEL_FIELDS(o_coaster_hero, O_COASTER_HERO_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void destroy() override;
    // The battle object this cart carries, or null (a companion who is not in the party).
    eng::Instance* hero() const;

private:
    void move();
    double pose_height_scale() const;
    void pose_offsets(double& dx, double& dy) const;
};

#define O_COASTER_HERO_BACK_FIELDS(X) X(double, parentid, -4)

class o_coaster_hero_back : public eng::Instance {
    VEL_OBJECT(o_coaster_hero_back, eng::Instance)
public:
    VEL_FIELDS(o_coaster_hero_back, O_COASTER_HERO_BACK_FIELDS)
    void create() override;
    void step() override;
};

#define O_COASTER_ULWICK_FIELDS(X)                 \
    X((std::array<double, 3>), yspot, {})          \
    X(double, movecon, -1)                         \
    X(double, movetimer, 59)                       \
    X(double, movethreshold, 60)                   \
    X(double, moveframes, 6)                       \
    X(double, movebuffer, 0)                       \
    X(double, movetype, 0)                         \
    X(double, forceypos, -1)                       \
    X(double, idealy, -900)                        \
    X(double, yspeed, 0)                           \
    X((std::array<double, 12>), nexty, {})         \
    X(double, ycount, 0)                           \
    X(double, damagecon, 0)                        \
    X(double, damagetimer, 0)                      \
    X(double, xshake, 0)                           \
    X(double, shaketimer, 0)                       \
    X(double, kiss, 1)                             \
    X(double, smokestart, 0)                       \
    X(double, smoketimer, 0)                       \
    X(double, siner, 0)                            \
    X(double, premonition, 0)                      \
    X(double, drawpremonition, 0)                  \
    X(double, mode, 0)                             \
    X(double, queenmode, 0)                        \
    X(double, modetimer, 0)                        \
    X(double, endscene, 0)                         \
    X(double, endscenetimer, 0)                    \
    X(double, init, 0)

class o_coaster_ulwick : public eng::Instance {
    VEL_OBJECT(o_coaster_ulwick, eng::Instance)
public:
    VEL_FIELDS(o_coaster_ulwick, O_COASTER_ULWICK_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;  // 0: feathers
    // Every frame a hero cart touches it.
    void on_hero(class o_coaster_hero& h);

private:
    void fill_block(int first);
    void lanes();
    void obstacles();
};

// A spark of the rival's cart when it is bumped (or a heart while he is unhurt).
class obj_ulwickparticle : public eng::Instance {
    VEL_OBJECT(obj_ulwickparticle, eng::Instance)
public:
    double life = 0;
    void create() override;
    void step() override;
};

// A puff a cart leaves behind; the final-form battle's carts make it too.
class o_coastersmoke : public eng::Instance {
    VEL_OBJECT(o_coastersmoke, eng::Instance)
public:
    void create() override;
    void step() override;
};

#define OBJ_ULWICK_SMOKE_FIELDS(X) X(double, t, 0)

// The smoke of the worn-down rival's cart.
class obj_ulwick_smoke : public eng::Instance {
    VEL_OBJECT(obj_ulwick_smoke, eng::Instance)
public:
    VEL_FIELDS(obj_ulwick_smoke, OBJ_ULWICK_SMOKE_FIELDS)
    void create() override;
    void step() override;
};

#define O_ULWICK_COASTER_FEATHER_FIELDS(X) \
    X(double, rot, 0)                      \
    X(double, life, 30)                    \
    X(double, lifeD, 30)                   \
    X(double, con, 0)                      \
    X(double, timer, 0)

class o_ulwick_coaster_feather : public eng::Instance {
    VEL_OBJECT(o_ulwick_coaster_feather, eng::Instance)
public:
    VEL_FIELDS(o_ulwick_coaster_feather, O_ULWICK_COASTER_FEATHER_FIELDS)
    void create() override;
    void step() override;
};

#define COASTER_TIMED_FIELDS(X) X(double, age, 0)

// Stands in for the intro markers for the first frames of the battle's set-up.
class o_ulwick_hide_intro_markers : public eng::Instance {
    VEL_OBJECT(o_ulwick_hide_intro_markers, eng::Instance)
public:
    VEL_FIELDS(o_ulwick_hide_intro_markers, COASTER_TIMED_FIELDS)
    void step() override;
    void draw() override {}
};

// For the first frames after the battle no walking figure of the party shows: the party still
// sits in the scene's carts while the battle's end flies its figures back.
class o_ulwick_coaster_end_fix : public eng::Instance {
    VEL_OBJECT(o_ulwick_coaster_end_fix, eng::Instance)
public:
    VEL_FIELDS(o_ulwick_coaster_end_fix, COASTER_TIMED_FIELDS)
    void end_step() override;
    void draw() override {}
};

// The scene's carts by hero (0 Vrell, 1 Zunka, 2 Akwen, 3 the rival), null without the scene.
eng::Instance* scene_cart(int who);
