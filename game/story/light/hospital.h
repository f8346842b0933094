// Gubbo's hospital room: the patient and his cough, the first visit of his daughter, and
// this chapter's visit with Zunka, where Ivrana is caught at her father's bedside.
#pragma once
#include "engine/core/instance.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/story/scene_frame.h"

#define OBJ_NPC_GUBBO_FIELDS(X) \
    X(double, coughcon, -1)     \
    X(double, timestalked, 0)

class obj_npc_gubbo : public obj_npc_room {
    VEL_OBJECT(obj_npc_gubbo, obj_npc_room)
public:
    VEL_FIELDS(obj_npc_gubbo, OBJ_NPC_GUBBO_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void user_event(int n) override;
};

#define OBJ_GUBBO_FIELDS(X) \
    X(double, con, 0)       \
    X(double, n, -4)

class obj_gubbo : public eng::Instance {
    VEL_OBJECT(obj_gubbo, eng::Instance)
public:
    VEL_FIELDS(obj_gubbo, OBJ_GUBBO_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void destroy() override;
};

#define OBJ_CH2_ROOM_TOWN_HOSPITAL_FIELDS(X) \
    X(double, ivranagame, 1)                 \
    X(double, gamecon, 0)                    \
    X(double, doormoved, 0)

class obj_ch2_room_town_hospital : public story_scene {
    VEL_OBJECT(obj_ch2_room_town_hospital, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_town_hospital, OBJ_CH2_ROOM_TOWN_HOSPITAL_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;

private:
    void start();
    void queue_visit();
    void queue_caught();
    void queue_end();
};
