// The mansion's butlers, drawn in one of five colours through the palette swap, and the
// props that fill the party's two bedrooms.
#pragma once
#include <string>

#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"

// Palette rows the creators pick from.
#define TUXLET_PALETTE_FIELDS(X) \
    X(double, blue, 1)           \
    X(double, green, 2)          \
    X(double, yellow, 3)         \
    X(double, orange, 4)         \
    X(double, red, 5)            \
    X(double, current_pal, 5)    \
    X(double, sprite_palette, -1)

#define OBJ_NPC_BUTLER_FIELDS(X) \
    X(std::string, vevuzu_color, "") TUXLET_PALETTE_FIELDS(X)

class obj_npc_butler : public obj_npc_room {
    VEL_OBJECT(obj_npc_butler, obj_npc_room)
public:
    obj_npc_butler();
    VEL_FIELDS(obj_npc_butler, OBJ_NPC_BUTLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_NPC_TUXLET_SCARED_FIELDS(X) TUXLET_PALETTE_FIELDS(X)

class obj_npc_tuxlet_scared : public obj_npc_room_animated {
    VEL_OBJECT(obj_npc_tuxlet_scared, obj_npc_room_animated)
public:
    obj_npc_tuxlet_scared();
    VEL_FIELDS(obj_npc_tuxlet_scared, OBJ_NPC_TUXLET_SCARED_FIELDS)
    void create() override;
    void draw() override;
};

// The palette row a colour name stands for (red for an unknown one).
double tuxlet_palette_row(const std::string& colour);

class obj_npc_mansion_room : public eng::Instance {
    VEL_OBJECT(obj_npc_mansion_room, eng::Instance)
public:
    void create() override;
    void draw() override {}
};
