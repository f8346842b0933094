// A floor switch: down while a character stands on it (or for good, when latching), it writes
// its state into a named field of the first instance of its boss object, on changes only.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

#define OBJ_PUSHTILE_ROOM_FIELDS(X)                                     \
    X(std::string, bossObject, "obj_room_dw_city_postbaseball")         \
    X(std::string, pushVariableName, "switch1con")                      \
    X(double, pushVariableDown, 1)                                      \
    X(double, pushVariableUp, 0)                                        \
    X(double, pushType, 0)                                              \
    X(std::string, pushSound, "snd_noise")                              \
    X(double, pushed, 0)                                                \
    X(double, pushedoverride, -1)                                       \
    X(double, rempushed, 0)

class obj_pushtile_room : public eng::Instance {
    VEL_OBJECT(obj_pushtile_room, eng::Instance)
public:
    obj_pushtile_room();
    VEL_FIELDS(obj_pushtile_room, OBJ_PUSHTILE_ROOM_FIELDS)
    void create() override;
    void step() override;
    // Whether a player, follower or actor stands on it now.
    bool stood_on();
};
