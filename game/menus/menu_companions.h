// The small companions of the dark menu: the phone call that is only noise, the pocket
// Hoxby's tune, and the pet toy that plays while the key items are shown.
#pragma once
#include "engine/core/instance.h"

// con runs from 0 to 4, where odd values wait for alarm 4. sndplay becomes 1 only if the call
// itself paused the current song.
#define OBJ_DARKPHONE_EVENT_FIELDS(X) \
    X(double, con, 0)                 \
    X(double, sndplay, 0)

class obj_darkphone_event : public eng::Instance {
    VEL_OBJECT(obj_darkphone_event, eng::Instance)
public:
    VEL_FIELDS(obj_darkphone_event, OBJ_DARKPHONE_EVENT_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    // The empty override keeps the base class from drawing anything for an object that is only
    // heard.
    void draw() override {}
};

// timer is the number of steps left. tune is the handle of the playing sound, and stays -1 until
// create has started it.
#define OBJ_HOXBY_MIXTAPE_FIELDS(X) \
    X(double, timer, 70)            \
    X(double, tune, -1)

class obj_hoxby_mixtape : public eng::Instance {
    VEL_OBJECT(obj_hoxby_mixtape, eng::Instance)
public:
    VEL_FIELDS(obj_hoxby_mixtape, OBJ_HOXBY_MIXTAPE_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

// movecon is the act: 0 and 1 walk, 2 spins, 3 spins with a hop, 4 waves, 10 sleeps and 11 is the
// stone picture. con is the stage within acts 0 to 4: start, run, then wait for alarm 0.
#define OBJ_HOXBYGOTCHI_FIELDS(X)     \
    X(double, movecon, 4)             \
    X(double, con, 0)                 \
    X(double, dsprite, -1)            \
    X(double, dsprite2, -1)           \
    X(double, lsprite, -1)            \
    X(double, rsprite, -1)            \
    X(double, usprite, -1)            \
    X(double, minx, 0)                \
    X(double, maxx, 0)                \
    X(double, maxy, 0)                \
    X(double, sleeptimer, 0)          \
    X(double, remmovecon, 4)          \
    X(double, contimer, 0)            \
    X(double, spintimer, 0)           \
    X(double, spincount, 0)           \
    X(double, wavetimer, 0)           \
    X(double, fyxel, 0)               \
    X(double, glimtrotter, 0)

class obj_hoxbygotchi : public eng::Instance {
    VEL_OBJECT(obj_hoxbygotchi, eng::Instance)
public:
    VEL_FIELDS(obj_hoxbygotchi, OBJ_HOXBYGOTCHI_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
};
