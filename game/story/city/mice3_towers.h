// The floating tower platforms of the third mouse puzzle. Ivrana stands on the current
// platform (left place); the next waits in the right place. A platform falls 16 seconds after
// it became current; a mouse that reaches Ivrana makes her leap to the next one and press its
// switch, which scores a point; then the old platform drops away, the next slides left and a
// new one rises in. The mice, their hole, the turning blocks and the scared Ivrana are the
// mouse-puzzle area's; they are reached here by name.
#pragma once
#include <array>
#include <vector>

#include "engine/core/instance.h"

// The slot-by-slot turning of ring tiles belongs to the mouse-puzzle area above; it hands these
// over before main runs. `join` puts a fresh tile on a ring at a starting slot; `step` runs one
// rotation sub-step on it, first taking `move` as its request when `set_move`.
struct Mice3RingCalls {
    void (*join)(eng::Instance& tile, const std::vector<std::array<double, 2>>& ring, int slot) = nullptr;
    void (*step)(eng::Instance& tile, double move, bool set_move) = nullptr;
};
Mice3RingCalls& mice3_ring_calls();

#define OBJ_MASTERPLATFORMCONTROLLER_FIELDS(X)   \
    X(std::vector<double>, plat, {})             \
    X(double, currentPlatform, 1)                \
    X(double, makenewplatform, 0)                \
    X(double, waitbuffer, 0)                     \
    X(double, freeze, 0)                         \
    X(double, init, 0)                           \
    X(double, active, 0)                         \
    X(double, ivrana, eng::noone)

class obj_masterPlatformController : public eng::Instance {
    VEL_OBJECT(obj_masterPlatformController, eng::Instance)
public:
    VEL_FIELDS(obj_masterPlatformController, OBJ_MASTERPLATFORMCONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}

    // The tower in the left place (current) and the right place (next); null when gone.
    eng::Instance* current() const;
    eng::Instance* next() const;
    void advance();
};

#define OBJ_ROTATIONTILE_TOWER_FIELDS(X)        \
    X(double, phase, 0)                         \
    X(double, starter, 0)                       \
    X(double, pattern, 0)                       \
    X(double, rottype, 0)                       \
    X(double, patidealy, 260)                   \
    X(std::vector<double>, tile, {})            \
    X(double, tilemax, 0)                       \
    X(std::vector<double>, staticTile, {})      \
    X(double, hole, eng::noone)                 \
    X(double, puzSwitch, eng::noone)            \
    X(double, mouseKiller, eng::noone)          \
    X(double, move, 0)                          \
    X(double, moving, 0)                        \
    X(double, freeze, 0)                        \
    X(double, falltimer, 0)                     \
    X(double, fallthreshhold, 480)              \
    X(double, failure, 0)                       \
    X(double, lx, 160)                          \
    X(double, rx, 380)                          \
    X(double, ry, 240)                          \
    X(double, timer, 0)                         \
    X(double, setup, 0)                         \
    X(double, ring_offset, 0)

class obj_rotationtile_tower : public eng::Instance {
    VEL_OBJECT(obj_rotationtile_tower, eng::Instance)
public:
    obj_rotationtile_tower();
    VEL_FIELDS(obj_rotationtile_tower, OBJ_ROTATIONTILE_TOWER_FIELDS)
    void step() override;
    void end_step() override;
    void destroy() override;
    void draw() override;

    // Pattern, ring kind and landing line, then the hole, the fixed tiles, the switch and
    // the ring at a random starting turn.
    void set_up();

private:
    void phase_step();
    // One rotation sub-step of every ring tile; with `set_move` each first takes `move`.
    void ring_step(bool set_move);
};

#define OBJ_MICE3_PLATSWITCH_FIELDS(X) X(double, toggle, 0)

class obj_mice3_platSwitch : public eng::Instance {
    VEL_OBJECT(obj_mice3_platSwitch, eng::Instance)
public:
    obj_mice3_platSwitch();
    VEL_FIELDS(obj_mice3_platSwitch, OBJ_MICE3_PLATSWITCH_FIELDS)
    void step() override;
};

// The killer zone under a tower's rim: only its shape counts.
class obj_mouseKiller : public eng::Instance {
    VEL_OBJECT(obj_mouseKiller, eng::Instance)
public:
    void draw() override {}
};

#define OBJ_HOLEMOUSE_DESCEND_FIELDS(X) X(double, target, eng::noone)

class obj_holemouse_descend : public eng::Instance {
    VEL_OBJECT(obj_holemouse_descend, eng::Instance)
public:
    obj_holemouse_descend();
    VEL_FIELDS(obj_holemouse_descend, OBJ_HOLEMOUSE_DESCEND_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
};

#define OBJ_TOWER_O_MICE_FIELDS(X) X(double, con, 0) X(double, rider, eng::noone)

class obj_tower_o_mice : public eng::Instance {
    VEL_OBJECT(obj_tower_o_mice, eng::Instance)
public:
    obj_tower_o_mice();
    VEL_FIELDS(obj_tower_o_mice, OBJ_TOWER_O_MICE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_MICE3_TEMPBRIDGE_FIELDS(X) X(double, touched, 0)

class obj_mice3_tempBridge : public eng::Instance {
    VEL_OBJECT(obj_mice3_tempBridge, eng::Instance)
public:
    obj_mice3_tempBridge();
    VEL_FIELDS(obj_mice3_tempBridge, OBJ_MICE3_TEMPBRIDGE_FIELDS)
    void create() override;
    void step() override;
};

// The word the switches spell, one sound per distinct letter.
const char* mice3_letter_sound(int point);
