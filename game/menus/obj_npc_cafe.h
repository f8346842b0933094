// A cafe seat: draws the recruit its seat flag names at twice its size, says that recruit's
// cafe line when talked to (or a pair line when the southern table holds certain pairs),
// and pulses white while the recruit page previews a candidate in it.
#pragma once
#include <string>

#include "game/overworld/interact.h"

#define OBJ_NPC_CAFE_FIELDS(X)           \
    X(double, seat, 0)                   \
    X(double, mode, 0)                   \
    X(double, _sprite, -1)               \
    X(double, remsprite, -1)             \
    X(double, fsiner, 0)                 \
    X(double, _spritex, 0)               \
    X(double, _spritey, 0)               \
    X(double, _dialogueboxes, 1)         \
    X(std::string, _dialogue, "%%")      \
    X(double, portraitframe, 0)          \
    X(double, portraitspeed, 0)          \
    X(double, remanimspeed, 0)

class obj_npc_cafe : public obj_interactablesolid {
    VEL_OBJECT(obj_npc_cafe, obj_interactablesolid)
public:
    VEL_FIELDS(obj_npc_cafe, OBJ_NPC_CAFE_FIELDS)
    obj_npc_cafe();
    void create() override;
    void begin_step() override;
    void user_event(int n) override;
    void draw() override;
};

// The line a seat gives with the seats as they are; `stored` is its recruit's cafe line.
std::string cafe_seat_line(int seat, const std::string& stored);
