// The cyber field's room events: the arrival in the first room, the second battle maze with
// its two secret passages, the fireworks maze where the hacker shows off his checkmarks, and
// the shop room's figure.
#pragma once
#include "game/story/scene_frame.h"

// Arrival: Zunka looks around the new place; the story reaches the cyber field.
class obj_ch2_room_cyber_intro_1 : public story_scene {
    VEL_OBJECT(obj_ch2_room_cyber_intro_1, story_scene)
public:
    void create() override;
    void step() override;
};

#define OBJ_CH2_ROOM_CYBER_BATTLE_MAZE_2_FIELDS(X) \
    X(double, northcon, 0)                         \
    X(double, southcon, 0)                         \
    X(double, hacker, -4)                          \
    X(double, northcollider, -4)                   \
    X(double, southcollider, -4)

class obj_ch2_room_cyber_battle_maze_2 : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_cyber_battle_maze_2, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_cyber_battle_maze_2, OBJ_CH2_ROOM_CYBER_BATTLE_MAZE_2_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_CH2_ROOM_CYBER_MAZE_FIREWORKS_FIELDS(X) \
    X(double, hacker, -4)                           \
    X(double, fireworks_con, 0)                     \
    X(double, check1, -4)                           \
    X(double, check2, -4)                           \
    X(double, check3, -4)                           \
    X(double, timer, 0)

class obj_ch2_room_cyber_maze_fireworks : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_cyber_maze_fireworks, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_cyber_maze_fireworks, OBJ_CH2_ROOM_CYBER_MAZE_FIREWORKS_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_CH2_ROOM_CYBER_SHOP_FIELDS(X) X(double, zapkid_npc, -4)

class obj_ch2_room_cyber_shop : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_cyber_shop, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_cyber_shop, OBJ_CH2_ROOM_CYBER_SHOP_FIELDS)
    void create() override;
    void draw() override {}
};
