// The events around the mansion's bridges: the side room's stuck butler, its decoy switch
// and the vase it drops; the chests that appear once the hall's chasers are gone; and the
// hands room, where a lever makes two giant hands high-five and a bridge piece swaps.
#pragma once
#include "engine/core/instance.h"

// Each X row gives type, name and starting value. Instance ids are kept as doubles, with -4 for
// none. The switches in bridges.cpp write saved and spawnVaseTrig by name through set_var, so
// renaming either here breaks them without a compile error.
#define OBJ_CONTROLLER_DW_MANSION_BRIDGES_FUNNY_FIELDS(X) \
    X(bool, saved, false)                                   \
    X(double, stuck, -4)                                    \
    X(double, stuckcon, 0)                                  \
    X(double, friendly, -4)                                 \
    X(double, tuxletLines, 0)                               \
    X(double, spawnVaseTrig, 0)                             \
    X(double, vaseSpawned, 0)                               \
    X(double, vase, -4)                                     \
    X(double, newspeed, 4)                                  \
    X(double, vaseCracked, 0)                               \
    X(double, vaseCrackedCon, -1)                           \
    X(double, chaser, -4)                                   \
    X(double, leaver, -4)                                   \
    X(double, timer, 0)                                     \
    X(double, swapnext, 0)

// Three linked events share this state: the rescue, the falling vase and the chase after it
// breaks. They hand over through the instances they leave behind: the rescue makes the npc that
// the chase later replaces.
class obj_controller_dw_mansion_bridges_funny : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_mansion_bridges_funny, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_mansion_bridges_funny, OBJ_CONTROLLER_DW_MANSION_BRIDGES_FUNNY_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}

private:
    void rescue_walk();
    void drop_vase();
    void chase();
};

// chestSpawned ends the wait for good, whether the chest came from the saved flag or from the
// count in timer.
#define OBJ_CONTROLLER_DW_MANSION_BRIDGES_FIELDS(X) \
    X(double, chest, -4)                            \
    X(double, chestSpawned, 0)                      \
    X(double, timer, 0)

class obj_controller_dw_mansion_bridges : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_mansion_bridges, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_mansion_bridges, OBJ_CONTROLLER_DW_MANSION_BRIDGES_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

// Two counters are needed: timer covers the short wait before chasers are looked for, and
// spawntimer the pause of 60 steps after they are found gone.
#define OBJ_DW_MANSION_BRIDGES_CHESTSPAWNER_FIELDS(X) \
    X(double, spawned, 0)                             \
    X(double, timer, 0)                               \
    X(double, spawntimer, 0)                          \
    X(double, chest, -4)

// Puts the chest at its own position, so moving this object in the room moves the chest. It
// destroys itself afterwards and therefore works once per visit.
class obj_dw_mansion_bridges_chestSpawner : public eng::Instance {
    VEL_OBJECT(obj_dw_mansion_bridges_chestSpawner, eng::Instance)
public:
    VEL_FIELDS(obj_dw_mansion_bridges_chestSpawner, OBJ_DW_MANSION_BRIDGES_CHESTSPAWNER_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

class obj_controller_room_dw_mansion_bridges : public eng::Instance {
    VEL_OBJECT(obj_controller_room_dw_mansion_bridges, eng::Instance)
public:
    void room_start() override {}
    void draw() override {}
};

// con is the scene's state: 0 waits for the lever, 1 to 10 play the scene, 11 is its end and 99
// marks a visit where it had already happened. hand2, coverup and bubbles2 stay at -4 until the
// lever is pulled.
#define OBJ_CONTROLLER_MANSION_HANDS_FIELDS(X) \
    X(double, con, 0)                          \
    X(double, timer, 0)                        \
    X(double, hand1, -4)                       \
    X(double, hand2, -4)                       \
    X(double, coverup, -4)                     \
    X(double, bubbles1, -4)                    \
    X(double, bubbles2, -4)

// The hands and bubbles are separate markers held by id. This object draws nothing and just moves
// them.
class obj_controller_mansion_hands : public eng::Instance {
    VEL_OBJECT(obj_controller_mansion_hands, eng::Instance)
public:
    VEL_FIELDS(obj_controller_mansion_hands, OBJ_CONTROLLER_MANSION_HANDS_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};
