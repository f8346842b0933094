// Light-world props of the opening: the closet door, the hallway mirror, the worn ball of
// junk (and the city's mouse bucket), and the town rooms' stager of props and small events.
#pragma once
#include "engine/core/instance.h"
#include "game/overworld/interact.h"

class obj_darkdoor : public eng::Instance {
    VEL_OBJECT(obj_darkdoor, eng::Instance)
public:
    void create() override;
    void draw() override { draw_self(); }
};

#define OBJ_HALLWAY_MIRROR_FIELDS(X) X(double, shadow, -4)

class obj_hallway_mirror : public eng::Instance {
    VEL_OBJECT(obj_hallway_mirror, eng::Instance)
public:
    VEL_FIELDS(obj_hallway_mirror, OBJ_HALLWAY_MIRROR_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
};

#define OBJ_VRELL_HEADOBJ_FIELDS(X) \
    X(double, follow, 1)            \
    X(double, breakcon, 0)          \
    X(double, breaktimer, 0)        \
    X(double, type, 0)              \
    X(double, miceheld, 0)          \
    X(double, mousefailcon, 0)      \
    X(double, mousetimer, 0)        \
    X(double, yoffset, 0)

class obj_vrell_headobj : public eng::Instance {
    VEL_OBJECT(obj_vrell_headobj, eng::Instance)
public:
    VEL_FIELDS(obj_vrell_headobj, OBJ_VRELL_HEADOBJ_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
};

#define OBJ_VRELL_PUTONHEADOBJ_FIELDS(X) \
    X(double, timer, 0)                  \
    X(double, headobj, -4)

// Examined like anything lying in the field, so the player can pick it up.
class obj_vrell_putonheadobj : public obj_interactable {
    VEL_OBJECT(obj_vrell_putonheadobj, obj_interactable)
public:
    VEL_FIELDS(obj_vrell_putonheadobj, OBJ_VRELL_PUTONHEADOBJ_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

#define OBJ_TOWN_EVENT_FIELDS(X)  \
    X(double, con, 0)             \
    X(double, place, 0)           \
    X(double, flush, 0)           \
    X(double, specflush, 0)       \
    X(double, policewindow, -4)   \
    X(double, overlay, -4)

class obj_town_event : public eng::Instance {
    VEL_OBJECT(obj_town_event, eng::Instance)
public:
    VEL_FIELDS(obj_town_event, OBJ_TOWN_EVENT_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override {}
};
