// The mansion's fourth-floor corridor: a bookcase, and a coil that rushes in from beyond
// the view the first time the party steps onto the carpet, until its battle has been fought.
#pragma once
#include "engine/core/instance.h"

#define OBJ_CH2_ROOM_MANSION_EAST_4F_B_FIELDS(X) \
    X(double, weretriggered, 0)                    \
    X(double, encounterflag, 547)                  \
    X(double, book_con, -1)                        \
    X(double, bookcase_left, -4)

class obj_ch2_room_mansion_east_4f_b : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_mansion_east_4f_b, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_mansion_east_4f_b, OBJ_CH2_ROOM_MANSION_EAST_4F_B_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}
};
