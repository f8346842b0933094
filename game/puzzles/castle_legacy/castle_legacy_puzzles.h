// The last journey's castle puzzles that this chapter's conversations still address: the
// card-suit puzzle, told which card to add or swap, and the castle elevator, told where to go.
// Their play belongs to that journey; here they keep what they are told.
#pragma once
#include "engine/core/instance.h"

#define OBJ_SUITSPUZZ_FIELDS(X) X(double, lastchoice, -1)

class obj_suitspuzz : public eng::Instance {
    VEL_OBJECT(obj_suitspuzz, eng::Instance)
public:
    VEL_FIELDS(obj_suitspuzz, OBJ_SUITSPUZZ_FIELDS)
    void create() override { visible = false; }
    // 2 adds a spade, 3 a diamond, 4 swaps: remembered as the choice 0 to 2.
    void user_event(int n) override;
};

#define OBJ_ELEVATORCONTROLLER_FIELDS(X) \
    X(double, con, 0)                    \
    X(double, dir, 0)                    \
    X(double, newcno, 0)

class obj_elevatorcontroller : public eng::Instance {
    VEL_OBJECT(obj_elevatorcontroller, eng::Instance)
public:
    VEL_FIELDS(obj_elevatorcontroller, OBJ_ELEVATORCONTROLLER_FIELDS)
    void create() override { visible = false; }
};
