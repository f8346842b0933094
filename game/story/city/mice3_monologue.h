// The rival's long speech during the third mouse puzzle: a box at the top of the screen whose
// lines move on by themselves while Vrell keeps playing underneath, with Ivrana's small
// portrait popping up at chosen lines, and one line of hers at the end. The puzzle's solve
// cuts it off at once.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

#define OBJ_EVENT_MOUSE3_ULWICKMONOLOGUE_FIELDS(X)   \
    X(double, con, 0)                                \
    X(double, jp, 0)                                 \
    X(double, msgtimer, 0)                           \
    X(double, d, eng::noone)                         \
    X((std::array<std::string, 7>), small, {})

class obj_event_mouse3_ulwickmonologue : public eng::Instance {
    VEL_OBJECT(obj_event_mouse3_ulwickmonologue, eng::Instance)
public:
    VEL_FIELDS(obj_event_mouse3_ulwickmonologue, OBJ_EVENT_MOUSE3_ULWICKMONOLOGUE_FIELDS)
    void step() override;
    void alarm_event(int n) override;
    void destroy() override;
    void draw() override {}

private:
    void set_up();
};
