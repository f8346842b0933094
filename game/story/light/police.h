// The town's police station: the chief at her desk and the dogs in the cell, the laugh that
// breaks the desk and lets them out, and the deputy's alarm afterwards.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "game/content/npc/obj_npc_room.h"

#define OBJ_NPC_POLICE_FIELDS(X)                      \
    X(double, con, -1)                                \
    X(double, keycon, -1)                             \
    X(double, vrellcon, -1)                           \
    X(double, wispercon, 0)                           \
    X(double, repeatalarm, 0)                         \
    X(double, azkara_slam, 0)                         \
    X(double, slamtimer, 0)                           \
    X(double, key_turn_timer, 0)                      \
    X(double, pausetimer, 0)                          \
    X(double, talkfront, -4)                          \
    X(double, talkside, -4)                           \
    X(double, desk, -4)                               \
    X(double, emptydesk, -4)                          \
    X(double, deskblock, -4)                          \
    X(double, keys, -4)                               \
    X(double, boombox, -4)                            \
    X(double, bars, -4)                               \
    X(double, barsbottom, -4)                         \
    X(double, cellblock, -4)                          \
    X(double, deputy, -4)                             \
    X(double, chief, -4)                              \
    X(double, chiefleg, 0)

class obj_npc_police : public eng::Instance {
    VEL_OBJECT(obj_npc_police, eng::Instance)
public:
    VEL_FIELDS(obj_npc_police, OBJ_NPC_POLICE_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override {}

private:
    void stage_open_cell();
    void depths();
    void jailbreak();
    void keys_and_bars();
    void run_dogs();
    void move_player_aside();
    void walk_chief();
    void queue_candy();
    void alarm_scene();

    // The five dogs in the order they run, and the leg of its path each is on (-1 waiting).
    std::array<double, 5> dog_{-4, -4, -4, -4, -4};
    std::array<int, 5> dogleg_{-1, -1, -1, -1, -1};
};

// The ghost deputy: a room NPC that, once the cell is empty, hands its talk over to the
// station's alarm.
#define OBJ_NPC_WISPERMOAN_COP_FIELDS(X) X(double, con, -1)

class obj_npc_wispermoan_cop : public obj_npc_room {
    VEL_OBJECT(obj_npc_wispermoan_cop, obj_npc_room)
public:
    VEL_FIELDS(obj_npc_wispermoan_cop, OBJ_NPC_WISPERMOAN_COP_FIELDS)
    void step() override;
};
