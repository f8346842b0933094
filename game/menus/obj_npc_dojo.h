// The dojo: its master (offers the challenges, announces each result and pays each prize
// once), the backdrop with the ball, its glow and the boombox columns, the spotlights under
// the fighters, and the playlist that chains the all-stars rounds into one battle.
#pragma once
#include <array>
#include <string>

#include "game/overworld/interact.h"
#include "game/util/held_picture.h"

#define OBJ_NPC_DOJO_FIELDS(X)                  \
    X(double, con, 0)                           \
    X(double, dojoFlag, 0)                      \
    X(double, dojoPrizeValue, 1)                \
    X(std::string, dojoPrizeType, "money")      \
    X(std::string, dojoPrizeName, "money")      \
    X(double, noroom, 0)                        \
    X(double, remanimspeed, 0.2)

class obj_npc_dojo : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_dojo, obj_interactablesolid)
public:
    VEL_FIELDS(obj_npc_dojo, OBJ_NPC_DOJO_FIELDS)
    void create() override;
    void begin_step() override;
    void step() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void compose_result();
};

#define OBJ_DOJOFX_FIELDS(X)   \
    X(double, ball, -4)        \
    X(double, ballback, -4)    \
    X(double, siner, 0)        \
    X(double, bsiner, 0)

class obj_dojofx : public eng::Instance {
    VEL_OBJECT(obj_dojofx, eng::Instance)
public:
    VEL_FIELDS(obj_dojofx, OBJ_DOJOFX_FIELDS)
    void create() override;
    void draw() override;
    void cleanup() override { glow.release(); }

private:
    HeldPicture glow;  // the shaded triangle under the ball: it never moves
};

class obj_dojofx_front : public eng::Instance {
    VEL_OBJECT(obj_dojofx_front, eng::Instance)
public:
    void create() override { depth = 202; }
    void draw() override;
    void cleanup() override {
        for (HeldPicture& p : beams) p.release();
    }

private:
    // One for each fighter's spotlight: the fighters stand still for most of a battle.
    std::array<HeldPicture, 6> beams;
};

class obj_ch2_dojo_allstarsPlaylist : public eng::Instance {
    VEL_OBJECT(obj_ch2_dojo_allstarsPlaylist, eng::Instance)
public:
    void step() override;
    void draw() override {}
};
