// Room controllers of the cyber field and the first city rooms: they make chase enemies and
// pop-up screens, and keep what a visit achieved in flags.
#pragma once
#include "engine/core/instance.h"

// triggered is the stage reached, from 0 to 3. enem and enem2 hold instance ids and stay at -4
// until their enemy has been made.
#define OBJ_DW_CYBER_BATTLE_MAZE_CONTROLLER_FIELDS(X) \
    X(double, triggered, 0)                          \
    X(double, enem, -4)                              \
    X(double, enem2, -4)

class obj_dw_cyber_battle_maze_controller : public eng::Instance {
    VEL_OBJECT(obj_dw_cyber_battle_maze_controller, eng::Instance)
public:
    VEL_FIELDS(obj_dw_cyber_battle_maze_controller, OBJ_DW_CYBER_BATTLE_MAZE_CONTROLLER_FIELDS)
    void draw() override;
};

// wait counts draws made while the player is free; the two alphas stay at 0 until it passes 1800,
// then rise to different caps.
#define OBJ_DW_CYBER_ZINKAT_BATTLE_CONTROLLER_FIELDS(X) \
    X(double, wait, 0)                                 \
    X(double, alpha1, 0)                               \
    X(double, alpha2, 0)

class obj_dw_cyber_zinkat_battle_controller : public eng::Instance {
    VEL_OBJECT(obj_dw_cyber_zinkat_battle_controller, eng::Instance)
public:
    VEL_FIELDS(obj_dw_cyber_zinkat_battle_controller, OBJ_DW_CYBER_ZINKAT_BATTLE_CONTROLLER_FIELDS)
    void draw() override;
};

// Keeps no state, and its empty draw() replaces the inherited one.
class obj_controller_dw_cyber_battle_maze_2 : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_cyber_battle_maze_2, eng::Instance)
public:
    void draw() override {}
};

// zipcoil1 to zipcoil6 are ids of moving enemies and zipcoil7 that of the solid block. spawn7 asks
// for the block, while spawned says it is made or no longer wanted. zipspawn and hatinit are
// one-time guards, so resetting either would create its instances again.
#define OBJ_CONTROLLER_DW_CYBER_MAZE_QUEENSCREEN_FIELDS(X) \
    X(double, zipcoil1, -4)                               \
    X(double, zipcoil2, -4)                               \
    X(double, zipcoil3, -4)                               \
    X(double, zipcoil4, -4)                               \
    X(double, zipcoil5, -4)                               \
    X(double, zipcoil6, -4)                               \
    X(double, zipcoil7, -4)                               \
    X(double, zipspawn, 0)                                \
    X(double, spawned, 0)                                 \
    X(double, spawn7, 0)                                  \
    X(double, hat, -1)                                    \
    X(double, hatinit, 0)                                 \
    X(double, hatflyaway, 0)

class obj_controller_dw_cyber_maze_queenscreen : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_cyber_maze_queenscreen, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_cyber_maze_queenscreen, OBJ_CONTROLLER_DW_CYBER_MAZE_QUEENSCREEN_FIELDS)
    void create() override { depth = 100000; }
    // Spawning, cleanup and the hat's fly-off happen here; draw() creates the hat and keeps it on
    // its carrier.
    void step() override;
    void draw() override;
};

// haveivrana is worked out in create() and read again by step(), so a follower who joins later in
// the visit is not noticed.
#define OBJ_CH2_TUTORIALPOBAMAKER_FIELDS(X) \
    X(double, haveivrana, 0)                \
    X(double, makepoba, 1)                  \
    X(double, poba, -4)

class obj_ch2_tutorialPobaMaker : public eng::Instance {
    VEL_OBJECT(obj_ch2_tutorialPobaMaker, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_tutorialPobaMaker, OBJ_CH2_TUTORIALPOBAMAKER_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

// screenChangeTrigger is 0 while waiting for the flag, 1 when the picture swap is due and 2 once
// it is done. The other fields are ids, with -4 for not made; enem1 and enem2 are filled only for
// encounter results 2 and 3.
#define OBJ_DW_CYBER_MAZE_ZINKAT_CONTROLLER_FIELDS(X) \
    X(double, screenChangeTrigger, 0)                \
    X(double, dumbscreen, -4)                        \
    X(double, dumbread, -4)                          \
    X(double, zinkatscreen1, -4)                     \
    X(double, zinkatscreen2, -4)                     \
    X(double, enem1, -4)                             \
    X(double, enem2, -4)

class obj_dw_cyber_maze_zinkat_controller : public eng::Instance {
    VEL_OBJECT(obj_dw_cyber_maze_zinkat_controller, eng::Instance)
public:
    VEL_FIELDS(obj_dw_cyber_maze_zinkat_controller, OBJ_DW_CYBER_MAZE_ZINKAT_CONTROLLER_FIELDS)
    void create() override;
    void draw() override;
};

// Here poba is a switch and not an id as in obj_ch2_tutorialPobaMaker: 1 means the controller is
// still waiting for the enemies to be gone.
#define OBJ_CONTROLLER_DW_CYBER_MAZE_POBADEN_FIELDS(X) X(double, poba, 0)

class obj_controller_dw_cyber_maze_pobaden : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_cyber_maze_pobaden, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_cyber_maze_pobaden, OBJ_CONTROLLER_DW_CYBER_MAZE_POBADEN_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};
