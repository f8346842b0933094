// The alley closed by a barrier that stays open only while a floor switch is held: Vrell and
// Ivrana take turns holding the near and the far switch (the other way round on the side
// route), and the switches lock down for good once the far one is pressed.
#pragma once
#include "game/overworld/interact.h"

#define OBJ_ALLEYSWITCH_FIELDS(X)    \
    X(double, toggle, 0)             \
    X(double, keepdown, 0)           \
    X(double, keeptoggled, 0)        \
    X(bool, caterpillarable, true)

class obj_alleySwitch : public eng::Instance {
    VEL_OBJECT(obj_alleySwitch, eng::Instance)
public:
    obj_alleySwitch();
    VEL_FIELDS(obj_alleySwitch, OBJ_ALLEYSWITCH_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CONTROLLER_DW_CITY_BIG_2_FIELDS(X) \
    X(double, forcefield, eng::noone)          \
    X(double, toggle, 0)                       \
    X(double, hasToggled, 0)                   \
    X(double, bothToggled, 0)                  \
    X(double, con, 0)                          \
    X(double, timer, 0)                        \
    X(double, ivranaPuzzle, eng::noone)        \
    X(double, failurecount, 0)                 \
    X(double, revengeIvrana, 0)                \
    X(double, ignoreHardWork, 0)               \
    X(bool, weirdRoute, false)                 \
    X(double, ivranaWaiting, 0)                \
    X(double, ivranaWaitCheck, eng::noone)     \
    X(double, fakeStep, 0)                     \
    X(bool, weird_prompt, false)               \
    X(double, myinteract, 0)                   \
    X(double, walkphase, 0)                    \
    X(double, prankfield, eng::noone)

class obj_controller_dw_city_big_2 : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_city_big_2, eng::Instance)
public:
    VEL_FIELDS(obj_controller_dw_city_big_2, OBJ_CONTROLLER_DW_CITY_BIG_2_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}

private:
    void make_barrier();
    void read_switches();
    void normal_route();
    void weird_route();
    void say(const char* text, const char* key);
    bool call_back(double waiting);
    void ivrana_walk();
    void rejoin_follower();
};
