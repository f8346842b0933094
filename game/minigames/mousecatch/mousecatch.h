// The mouse-balloon room after the stall: mice that fall from popped balloons into the
// bucket worn on the head, the holes that take them (and finally the bucket), and the timed
// catching game the party plays there. The room's controller runs it through its room hooks.
#pragma once
#include "game/overworld/interact.h"
#include "game/overworld/obj_mainchara.h"
#include "game/story/light/town_props.h"

class obj_room_dw_city_postbaseball;

#define OBJ_CITY_CYBERBALLOON_MOUSE_FIELDS(X) \
    X(double, falling, 0)                     \
    X(double, balloonid, -1)                  \
    X(double, ythreshold, 360)                \
    X(double, paused, 0)                      \
    X(double, remvspeed, 0)                   \
    X(double, remx, 0)                        \
    X(double, remy, 0)

class obj_city_cyberballoon_mouse : public eng::Instance {
    VEL_OBJECT(obj_city_cyberballoon_mouse, eng::Instance)
public:
    obj_city_cyberballoon_mouse();
    VEL_FIELDS(obj_city_cyberballoon_mouse, OBJ_CITY_CYBERBALLOON_MOUSE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_MOUSEBALLOON_PILLAR_FIELDS(X) \
    X(double, con, 0)                     \
    X(double, timer, 0)                   \
    X(double, completed, 0)               \
    X(double, micerequired, 1)

// A hole to be filled with `micerequired` mice from the bucket.
class obj_mouseballoon_pillar : public obj_interactablesolid {
    VEL_OBJECT(obj_mouseballoon_pillar, obj_interactablesolid)
public:
    obj_mouseballoon_pillar();
    VEL_FIELDS(obj_mouseballoon_pillar, OBJ_MOUSEBALLOON_PILLAR_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;

protected:
    virtual void fill_turn();
    void finish_turn();
    void draw_counter(double cx, double cy);
};

// The hole that takes the bucket itself.
class obj_mouseballoon_pillar_bucket : public obj_mouseballoon_pillar {
    VEL_OBJECT(obj_mouseballoon_pillar_bucket, obj_mouseballoon_pillar)
public:
    obj_mouseballoon_pillar_bucket();
    void user_event(int n) override;
    void draw() override;

protected:
    void fill_turn() override;
};

#define OBJ_MOUSEBALLOON_PILLAR_RELEASE_FIELDS(X) \
    X(double, ballooncon, 0)                      \
    X(double, myballoon, eng::noone)              \
    X(double, fakeballoony, 0)                    \
    X(double, vrellmade, 0)

// The hole a mouse comes out of, hanging under a balloon.
class obj_mouseballoon_pillar_release : public obj_interactablesolid {
    VEL_OBJECT(obj_mouseballoon_pillar_release, obj_interactablesolid)
public:
    obj_mouseballoon_pillar_release();
    VEL_FIELDS(obj_mouseballoon_pillar_release, OBJ_MOUSEBALLOON_PILLAR_RELEASE_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;
};

// A wall piece that its room opens (drawn by its own tile layer).
class obj_solidblocksized : public obj_solidblock {
    VEL_OBJECT(obj_solidblocksized, obj_solidblock)
};

// How many mice the bucket holds (none without a bucket).
double bucket_mice();
