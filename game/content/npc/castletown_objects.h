// The castle town's furnishing objects: they build their room's residents from the recruit
// flags on every visit, and play the little sounds the residents' talks ask for.
#pragma once
#include "engine/core/instance.h"

#define OBJ_NPC_CASTLE_CAFE_FIELDS(X) \
    X(double, zm_con, -1)             \
    X(double, t_con, -1)

class obj_npc_castle_cafe : public eng::Instance {
    VEL_OBJECT(obj_npc_castle_cafe, eng::Instance)
public:
    VEL_FIELDS(obj_npc_castle_cafe, OBJ_NPC_CASTLE_CAFE_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

class obj_npc_castle_bakery : public eng::Instance {
    VEL_OBJECT(obj_npc_castle_bakery, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

#define OBJ_NPC_CASTLE_CLIFF_FIELDS(X)                                             \
    X(double, con, -1) /* -1 idle, 1 the society member flies, 99 he is gone */ \
    X(bool, sfx, false)                                                            \
    X(double, siner0, 0)                                                           \
    X(double, siner_amplitude0, 0)                                                 \
    X(double, siner1, 0)                                                           \
    X(double, siner_amplitude1, 5)                                                 \
    X(double, sinerx, 0)                                                           \
    X(double, sinery, 0)                                                           \
    X(double, shine, -4)                                                           \
    X(bool, remove_shine, false)

class obj_npc_castle_cliff : public eng::Instance {
    VEL_OBJECT(obj_npc_castle_cliff, eng::Instance)
public:
    VEL_FIELDS(obj_npc_castle_cliff, OBJ_NPC_CASTLE_CLIFF_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_NPC_CASTLE_DOOR_FIELDS(X) X(double, howl_con, 0)

class obj_npc_castle_door : public eng::Instance {
    VEL_OBJECT(obj_npc_castle_door, eng::Instance)
public:
    VEL_FIELDS(obj_npc_castle_door, OBJ_NPC_CASTLE_DOOR_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_NPC_CASTLE_FRONT_FIELDS(X) X(double, con, 0)

class obj_npc_castle_front : public eng::Instance {
    VEL_OBJECT(obj_npc_castle_front, eng::Instance)
public:
    VEL_FIELDS(obj_npc_castle_front, OBJ_NPC_CASTLE_FRONT_FIELDS)
    void create() override { con = 0; }
    void draw() override {}
};

class obj_npc_castle_pillar : public obj_npc_castle_front {
    VEL_OBJECT(obj_npc_castle_pillar, obj_npc_castle_front)
public:
    void create() override { obj_npc_castle_front::create(); }
    void step() override { obj_npc_castle_front::step(); }
};

// The great door's walking path, made once.
int path_great_door();

// What the Manual's stand (or the trash can that replaces it) in Vrell's castle room says.
void castle_manual_stand_lines();
