// The vehicle the party rides in two story rides: the queen's car on the jammed city road
// (Vrell at the wheel) and the swan boat on the acid river under the mansion. The scenes make
// it, board it (`con` = 1), pause or park it and remove it; the vehicle itself never ends a
// ride. While active it scrolls forward on its own, the player steers it up and down, it
// carries the riders, and it advances finished text lines by itself. Beside it: the island
// houses the boat knocks over, and the mansion backdrop seen at the end of a city road.
#pragma once
#include "engine/core/instance.h"

#define OBJ_QUEENCAR_FIELDS(X)           \
    X(double, swan, 0)                   \
    X(double, con, 0)                    \
    X(double, active, 0)                 \
    X(double, wx, 0)                     \
    X(double, wy, 0)                     \
    X(double, swanmaincharax, 80)        \
    X(double, swanmaincharay, 20)        \
    X(double, swantimer, 0)              \
    X(double, msgtimer, 0)               \
    X(double, dotalk, 0)                 \
    X(double, talkcon, 0)                \
    X(double, specialtalkcon, 0)         \
    X(double, dospecialtalk, 0)          \
    X(bool, pause_x_move, false)         \
    X(bool, pause_y_move, false)         \
    X(bool, pause_auto_talk, false)

class obj_queencar : public eng::Instance {
    VEL_OBJECT(obj_queencar, eng::Instance)
public:
    obj_queencar();
    VEL_FIELDS(obj_queencar, OBJ_QUEENCAR_FIELDS)
    void create() override;
    void step() override;

    // Whether the current room is an acid-tunnel room (the boat) rather than the city.
    static bool boat_room();

private:
    void board();
    void ride();
    void seat_riders();
    void talk_service();
};

#define OBJ_NPC_ACID_HOUSE_FIELDS(X)         \
    X(double, house_x, 1085)                 \
    X(double, house_y, 250)                  \
    X(double, house_sprite, eng::noone)      \
    X(bool, bumped, false)

class obj_npc_acid_house : public eng::Instance {
    VEL_OBJECT(obj_npc_acid_house, eng::Instance)
public:
    VEL_FIELDS(obj_npc_acid_house, OBJ_NPC_ACID_HOUSE_FIELDS)
    void create() override;
    void draw() override {}
    void on_vehicle(obj_queencar& car);
};

#define OBJ_QUEENMANSION_BG_FIELDS(X)   \
    X(double, cx, 320)                  \
    X(double, factor, 10)               \
    X(double, siner, 0)                 \
    X(double, road, eng::noone)

class obj_queenmansion_bg : public eng::Instance {
    VEL_OBJECT(obj_queenmansion_bg, eng::Instance)
public:
    VEL_FIELDS(obj_queenmansion_bg, OBJ_QUEENMANSION_BG_FIELDS)
    void create() override;
    void draw() override;
};
