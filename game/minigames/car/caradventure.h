// The first ride in the Queen's car: the ride car the player steers while the view scrolls
// with it, the walking cars of the oncoming traffic, and the banana the Queen wants caught.
// The ride scene makes the car, starts it, holds it while the road scrolls and takes it over
// at the end; the steering, the traffic, the hits and the Queen's commentary are the car's.
// The ride cannot be lost: it lasts a fixed schedule of frames.
#pragma once
#include "engine/core/instance.h"

#define OBJ_CARADVENTURE_CAR_FIELDS(X)   \
    X(bool, active, false)               \
    X(bool, pause_x_move, false)         \
    X(bool, finish_convo, false)         \
    X(double, cartimer, -90)             \
    X(double, carthreshold, 36)          \
    X(double, hits, 0)                   \
    X(double, block, 0)                  \
    X(double, blockeffectcon, 0)         \
    X(double, blockeffecttimer, 0)       \
    X(double, talktimer, 0)              \
    X(double, remy, 0)                   \
    X(double, hittalk, 0)                \
    X(double, bananamode, 0)             \
    X(double, bananahit, 0)

class obj_caradventure_car : public eng::Instance {
    VEL_OBJECT(obj_caradventure_car, eng::Instance)
public:
    obj_caradventure_car();
    VEL_FIELDS(obj_caradventure_car, OBJ_CARADVENTURE_CAR_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void spawn_car();
    void commentary();
};

#define OBJ_CARADVENTURE_CAR_ENEMY_FIELDS(X)  \
    X(double, hitted, 0)                      \
    X(double, rottimer, 4)                    \
    X(double, small, 0)

class obj_caradventure_car_enemy : public eng::Instance {
    VEL_OBJECT(obj_caradventure_car_enemy, eng::Instance)
public:
    obj_caradventure_car_enemy();
    VEL_FIELDS(obj_caradventure_car_enemy, OBJ_CARADVENTURE_CAR_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void on_ride(obj_caradventure_car& car);
};

#define OBJ_CARADVENTURE_OBJECT_FIELDS(X) X(std::string, type, "banana")

class obj_caradventure_object : public eng::Instance {
    VEL_OBJECT(obj_caradventure_object, eng::Instance)
public:
    obj_caradventure_object();
    VEL_FIELDS(obj_caradventure_object, OBJ_CARADVENTURE_OBJECT_FIELDS)
    void create() override;
    void step() override;
    void on_ride(obj_caradventure_car& car);
};

// A line of the ride at the bottom of the screen that keeps its place while the view
// scrolls; a box already open is closed first so two never stand at once.
void caradventure_say(const char* who, const char* text, const char* key);
