// The city's mouse puzzles rest on one small walker: a mouse that comes out of a hole, runs a
// 40-pixel grid in a straight line, turns 90 degrees when the cell ahead holds a turning tile,
// hops back into the room off a wall, and vanishes into the goal hole. The player never steers
// a mouse; the player moves the tiles (pushing, the bell, rotating tracks) and asks a hole for
// mice. Positions are the top-left corners of cells; headings are degrees, 0 right, 90 up.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "game/overworld/interact.h"
#include "game/overworld/obj_mainchara.h"

// ---- Turning tiles ----

// Shared by the three pushable kinds (not a type itself): the push, the fade home, the flash.
#define HOLEMOUSE_PUSHBLOCK_FIELDS(X)            \
    X(std::string, orientation, "right")         \
    X(bool, pushable, true)                      \
    X(double, xpos, 0)                           \
    X(double, ypos, 0)                           \
    X(double, movecourse, 0)                     \
    X(double, movedir, 0)                        \
    X(double, movetimer, 0)                      \
    X(bool, reset, false)                        \
    X(double, con, 0)                            \
    X(double, pause, 0)                          \
    X(double, flash, 0)                          \
    X(double, flashtimer, 0)                     \
    X(double, flashalpha, 0)                     \
    X(double, mysolid, eng::noone)

class holemouse_pushblock : public obj_interactablesolid {
public:
    VEL_FIELDS(holemouse_pushblock, HOLEMOUSE_PUSHBLOCK_FIELDS)
    template <class T>
    static void fields(eng::FieldBuilder<T>& f) {
        vel_add_fields_<T>(f.type_info().fields);
    }
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
    void destroy() override;

protected:
    virtual bool depth_by_y() const { return false; }
};

// Turns a mouse to its right (down becomes left).
class obj_holemouse_block_counterclockwise : public holemouse_pushblock {
    VEL_OBJECT(obj_holemouse_block_counterclockwise, holemouse_pushblock)
};
// The same block turning the other way (down becomes right).
class obj_holemouse_block_clockwise : public obj_holemouse_block_counterclockwise {
    VEL_OBJECT(obj_holemouse_block_clockwise, obj_holemouse_block_counterclockwise)
public:
    void create() override;
};
// Turns left like the clockwise block, and is drawn in the order of its y.
class obj_holemouse_block_clockwise_moveable : public holemouse_pushblock {
    VEL_OBJECT(obj_holemouse_block_clockwise_moveable, holemouse_pushblock)
public:
    void create() override;

protected:
    bool depth_by_y() const override { return true; }
};

// Keeps the player off a pushable block; mice do not hop off it (it is not a wall to them).
class obj_holemouse_blocksolid : public obj_solidblock {
    VEL_OBJECT(obj_holemouse_blocksolid, obj_solidblock)
public:
    void draw() override {}
};

#define OBJ_HOLEMOUSE_INVIS_FIELDS(X)    \
    X(std::string, orientation, "left")  \
    X(double, flash, 0)                  \
    X(double, flashtimer, 0)

// A fixed tile turning mice left; its scale covers a rectangle of cells.
class obj_holemouse_invis_clockwise : public eng::Instance {
    VEL_OBJECT(obj_holemouse_invis_clockwise, eng::Instance)
public:
    VEL_FIELDS(obj_holemouse_invis_clockwise, OBJ_HOLEMOUSE_INVIS_FIELDS)
    obj_holemouse_invis_clockwise();
    void create() override;
    void draw() override;
};
class obj_holemouse_invis_counterclockwise : public obj_holemouse_invis_clockwise {
    VEL_OBJECT(obj_holemouse_invis_counterclockwise, obj_holemouse_invis_clockwise)
public:
    void create() override;
};

// ---- The mouse ----

class obj_holemouse_goal;
class obj_holemouse_generator;
class obj_caterpillarchara;
class obj_npc_facing;
class obj_npc_room;
class obj_solidenemy;

#define OBJ_HOLEMOUSE_FIELDS(X)                 \
    X(double, con, 0)                           \
    X(double, direction, 270)                   \
    X(double, remdir, 270)                      \
    X(double, breakcount, 0)                    \
    X(double, mx, 0)                            \
    X(double, my, 0)                            \
    X(std::string, turndir, "right")            \
    X(double, turnfreeze, 0)                    \
    X(double, timer, 0)                         \
    X(double, lifespan, 100)                    \
    X(double, deathtimer, 0)                    \
    X(bool, blockedstart, false)                \
    X(bool, nointeract, false)                  \
    X(bool, gulped, false)                      \
    X(double, invulnerable, 0)                  \
    X(double, bounceOffDoor, 1)                 \
    X(double, bounceTargetX, 320)               \
    X(double, bounceTargetY, 240)               \
    X(double, bounceTargetDir, 90)              \
    X(double, bouncecon, 0)                     \
    X(double, bouncetimer, 0)                   \
    X(double, bouncelength, 15)                 \
    X(double, bouncefromx, 0)                   \
    X(double, bouncefromy, 0)                   \
    X(double, fakeY, 0)                         \
    X(double, fakeYSpeed, 0)                    \
    X(bool, bouncethisframe, false)             \
    X(double, customSprite, -1)                 \
    X(double, currentdir, 270)                  \
    X(double, prevdir, 270)                     \
    X(double, emergey, 0)                       \
    X(double, jumppuzzle, 0)                    \
    X(double, hastarget, 0)                     \
    X(double, target, eng::noone)               \
    X(bool, firststep, true)

class obj_holemouse : public eng::Instance {
    VEL_OBJECT(obj_holemouse, eng::Instance)
public:
    VEL_FIELDS(obj_holemouse, OBJ_HOLEMOUSE_FIELDS)
    obj_holemouse();
    void create() override;
    // On the third room's towers: a mouse over a tower's rim falls off it.
    void begin_step() override;
    void step() override;
    void end_step() override;
    void draw() override;

    // The collision reactions, run after the step.
    void touch_goal(obj_holemouse_goal& goal);
    void touch_follower(obj_caterpillarchara& follower);
    void touch_standing(obj_npc_facing& npc);
    void touch_roomchar(obj_npc_room& npc);
    void touch_hole(obj_holemouse_generator& hole);
    void touch_wall(obj_solidblock& wall);
    void touch_solidenemy(obj_solidenemy& e);

    // One walking tick: look ahead up to four times, turn, and move unless frozen by a turn.
    void tick();
    // Turns by one tile's `orientation` ("left" +90, "right" -90), as a tile meeting does.
    void turn_by(const std::string& orientation);

private:
    void start_hop();
    void hop();
};

// Where a hop lands, by room: the first room aims at the scared companion once she has fled.
void holemouse_bounce_target(const std::string& room, double ivrana_scared, double& x, double& y,
                             double& dir);

#define OBJ_HOLEMOUSE_GENERATOR_FIELDS(X) \
    X(double, mousecreate, 0)             \
    X(double, gentimer, 0)                \
    X(double, closed, 0)                  \
    X(double, doorstate, 1)               \
    X(double, desIndex, 5)

// The hole that lets mice out: a request opens its door and counts `gentimer` down; one mouse
// comes out each time the count passes a remainder of 1 by 5.
class obj_holemouse_generator : public eng::Instance {
    VEL_OBJECT(obj_holemouse_generator, eng::Instance)
public:
    VEL_FIELDS(obj_holemouse_generator, OBJ_HOLEMOUSE_GENERATOR_FIELDS)
    obj_holemouse_generator();
    void create() override;
    void step() override;
    // A release of `gentimer` frames: 15 lets three mice out, 20 four.
    void release(double frames);
};

// The goal hole: mice react to it; it has no behaviour of its own.
class obj_holemouse_goal : public eng::Instance {
    VEL_OBJECT(obj_holemouse_goal, eng::Instance)
public:
    obj_holemouse_goal();
    void create() override;
};

// ---- The bell ----

#define OBJ_RESETBELL_FIELDS(X) \
    X(double, play, 0)          \
    X(double, timer, 0)

// Rung, it sends every pushable turning block back to where the room placed it.
class obj_resetBell : public obj_interactablesolid {
    VEL_OBJECT(obj_resetBell, obj_interactablesolid)
public:
    VEL_FIELDS(obj_resetBell, OBJ_RESETBELL_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void animation_end() override;
};

#define OBJ_PUSHABLE_BLOCK_FIELDS(X)   \
    X(double, movespeed, 8)            \
    X(double, movetimertarget, 5)      \
    X(double, wd, 40)                  \
    X(double, ht, 40)                  \
    X(double, movecourse, 0)           \
    X(double, movedir, 0)              \
    X(double, movetimer, 0)

// A plain block to push about; it turns no mouse and is never reset.
class obj_pushable_block : public obj_interactablesolid {
    VEL_OBJECT(obj_pushable_block, obj_interactablesolid)
public:
    VEL_FIELDS(obj_pushable_block, OBJ_PUSHABLE_BLOCK_FIELDS)
    obj_pushable_block();
    void create() override;
    void step() override;
    void user_event(int n) override;
};

// The probe square just inside the neighbouring cell in `facing` (0 down, 1 right, 2 up,
// 3 left) of a w × h thing at (x, y): true when a wall, a solid interactable or a solid enemy
// stands there.
bool push_refused(eng::Instance& self, double facing, double w, double h);
