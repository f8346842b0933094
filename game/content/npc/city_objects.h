// The cyber city's talkers of one place: the tea seller whose sale ends in a flavour, the
// dumpster beside the moss, and the cheese row after the maze.
#pragma once
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_sign.h"

#define OBJ_NPC_PITCHEL_TEA_FIELDS(X) \
    X(double, con, -1) /* -1 ordinary, 0 the flavour talk is asked for, 1 its box is open */

class obj_npc_pitchel_tea : public obj_npc_room {
    VEL_OBJECT(obj_npc_pitchel_tea, obj_npc_room)
public:
    obj_npc_pitchel_tea();
    VEL_FIELDS(obj_npc_pitchel_tea, OBJ_NPC_PITCHEL_TEA_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

#define OBJ_NPC_DUMPSTER_FIELDS(X)                                                    \
    X(double, con, -1)      /* -1 ordinary, 0/1 the ring sale, 10 Zunka's scene is next */ \
    X(double, moss_con, -1) /* -1 idle, 1 the moss was examined, 2..5 the find, 99 over */ \
    X(double, shine, -1)                                                                \
    X(double, music_pause, -1) /* frames until the area music plays again */

class obj_npc_dumpster : public obj_npc_sign {
    VEL_OBJECT(obj_npc_dumpster, obj_npc_sign)
public:
    obj_npc_dumpster();
    VEL_FIELDS(obj_npc_dumpster, OBJ_NPC_DUMPSTER_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void found();
    void reactions();
    void zunka_scene();
};

#define OBJ_NPC_CITY_CHEESE_FIELDS(X) X(double, con, 0) /* 1..3 Ivrana's shout, -1 done */

class obj_npc_city_cheese : public eng::Instance {
    VEL_OBJECT(obj_npc_city_cheese, eng::Instance)
public:
    VEL_FIELDS(obj_npc_city_cheese, OBJ_NPC_CITY_CHEESE_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override {}
};

// Switches the room's examine zones off and on (they neither run, nor draw, nor answer).
void zones_active(bool on);
