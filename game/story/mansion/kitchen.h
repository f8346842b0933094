// The mansion kitchen: wall timers, frightened butlers and three mice at the cheese. The
// first time the party comes far enough in, the mice spin together into the mouse wheel and
// the party fights it; afterwards the kitchen stays calm.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_CH2_ROOM_MANSION_KITCHEN_FIELDS(X) \
    X(double, con, -1)                          \
    X(double, timer, 0)                         \
    X(double, turnspeed, 40)                    \
    X(double, radius, 40)                       \
    X(double, nibbetwheel, -4)                  \
    X(double, encounterflag, 0)                 \
    X(double, overlay, -4)                      \
    X(double, yellowbutler, -4)

class obj_ch2_room_mansion_kitchen : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_mansion_kitchen, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_mansion_kitchen, OBJ_CH2_ROOM_MANSION_KITCHEN_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}

    std::array<double, 3> mice{-4, -4, -4};
    std::array<double, 3> plates{-4, -4, -4};

private:
    void spin();
};
