// The previous chapter's field hazards: the Glimtrotter that hovers beside the player shooting
// stars until its bell drives it off, the scissor dancers and their generator, the dark
// stubbets with their arms of diamonds, and the checker tiles that send the party back.
#pragma once
#include <array>
#include <vector>

#include "game/hazards/bullet_zone.h"
#include "game/overworld/interact.h"

#define OBJ_GLIMTROTTER_OVERWORLD_FIELDS(X)              \
    X(double, introcon, 0)                               \
    X(double, introtimer, 0)                             \
    X(double, attackcon, -1)                             \
    X(double, attacktimer, 0)                            \
    X(double, wingtimer, 0)                              \
    X(double, shot, 0)                                   \
    X((std::array<double, 3>), starbullet, {-4, -4, -4}) \
    X(double, xmake, 2)                                  \
    X(double, shakefactor, 4)                            \
    X(double, siner, 0)                                  \
    X(double, wing_index, 0)                             \
    X(double, mazemode, 0)                               \
    X(double, beatcon, 0)                                \
    X((std::array<double, 6>), char_xcheck, {})          \
    X(double, lead, 0)                                   \
    X(double, facing, 1)                                 \
    X(double, shadow, -4)                                \
    X(double, dead, -4)                                  \
    X(double, firststep, 1)

class obj_glimtrotter_overworld : public eng::Instance {
    VEL_OBJECT(obj_glimtrotter_overworld, eng::Instance)
public:
    VEL_FIELDS(obj_glimtrotter_overworld, OBJ_GLIMTROTTER_OVERWORLD_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    // Where the next volley aims: the player's centre led by the lead value.
    double aim_x() const;
    double aim_y() const;

private:
    void track_player();
    void intro();
    void attack();
    void fire();
    void follow_shadow();
};

#define OBJ_GLIMTROTTER_BATTLE_FIELDS(X) \
    X(double, walkcon, 0)                \
    X(double, walktimer, 0)              \
    X(double, wings, -4)                 \
    X(double, body, -4)                  \
    X(double, readable, -4)

class obj_glimtrotter_battle : public eng::Instance {
    VEL_OBJECT(obj_glimtrotter_battle, eng::Instance)
public:
    VEL_FIELDS(obj_glimtrotter_battle, OBJ_GLIMTROTTER_BATTLE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_GLIMTROTTER_OFFSWITCH_FIELDS(X) \
    X(double, ringtimer, 0)                 \
    X(double, firststep, 1)

class obj_glimtrotter_offswitch : public obj_interactablesolid {
    VEL_OBJECT(obj_glimtrotter_offswitch, obj_interactablesolid)
public:
    VEL_FIELDS(obj_glimtrotter_offswitch, OBJ_GLIMTROTTER_OFFSWITCH_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

#define OBJ_SCISSORDANCER_FIELDS(X) \
    X(double, dancetimer, 0)        \
    X(double, specturn, 0)          \
    X(double, bullet, -4)           \
    X(double, sndcon, 0)            \
    X(double, sndtimer, 0)

class obj_scissordancer : public obj_interactable {
    VEL_OBJECT(obj_scissordancer, obj_interactable)
public:
    VEL_FIELDS(obj_scissordancer, OBJ_SCISSORDANCER_FIELDS)
    void create() override;
    void step() override;
    // Steering blocks are met after the move, so the move can be taken back.
    void end_step() override;

private:
    void circle();
    bool steer();
    void snip();
};

#define OBJ_DANCER_GEN_FIELDS(X)           \
    X(double, areas, 3)                    \
    X((std::array<double, 3>), areax1, {}) \
    X((std::array<double, 3>), areay1, {}) \
    X((std::array<double, 3>), areax2, {}) \
    X((std::array<double, 3>), areay2, {}) \
    X(double, battlealpha, 0)

class obj_dancer_gen : public eng::Instance {
    VEL_OBJECT(obj_dancer_gen, eng::Instance)
public:
    VEL_FIELDS(obj_dancer_gen, OBJ_DANCER_GEN_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    // Strictly inside one of the areas.
    bool inside(double px, double py) const;

private:
    std::vector<int> tile_layers_;
};

#define OBJ_DARKSTUBBET_OW_FIELDS(X)    \
    X(double, boss, 0)                  \
    X(double, rot, 0)                   \
    X(double, rotspeed, 4)              \
    X(double, eyer, 0)                  \
    X(double, bmax, 8)                  \
    X((std::array<double, 12>), fb, {}) \
    X(double, offx, 30)                 \
    X(double, offy, 30)                 \
    X(double, xrange, 300)              \
    X(double, yrange, 240)              \
    X(double, siner, 0)                 \
    X(double, con, 0)                   \
    X(double, made, 0)                  \
    X(double, battlealpha, 0)           \
    X(double, max_battlealpha, 1)       \
    X(double, tile_fade, 0)             \
    X(double, tile_layer_choice, 222222)

class obj_darkstubbet_ow : public eng::Instance {
    VEL_OBJECT(obj_darkstubbet_ow, eng::Instance)
public:
    VEL_FIELDS(obj_darkstubbet_ow, OBJ_DARKSTUBBET_OW_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    // The player's origin strictly within this stubbet's box.
    bool near(double px, double py) const;
};

#define OBJ_OB_CHECKERTILE_FIELDS(X) X(double, timer, 0)

// A tile is a field bullet whose hit is its own: it stops the player and sends the party back.
class obj_ob_checkertile : public obj_overworldbulletparent {
    VEL_OBJECT(obj_ob_checkertile, obj_overworldbulletparent)
public:
    VEL_FIELDS(obj_ob_checkertile, OBJ_OB_CHECKERTILE_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void end_step() override {}
};

#define OBJ_OB_GEN_FIELDS(X)  \
    X(double, battlealpha, 0) \
    X(double, whitecon, 0)    \
    X(double, whitetimer, 0)

class obj_ob_gen : public eng::Instance {
    VEL_OBJECT(obj_ob_gen, eng::Instance)
public:
    VEL_FIELDS(obj_ob_gen, OBJ_OB_GEN_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// The developer title's entry: the Glimtrotter's room, the first of the old hazards' rooms.
void legacy_hazards_open();
