// Small props of the vehicle rides. A talk trigger and a pickup react when the steerable
// vehicle drives into them (the pickup is also the banana of the mansion's boat ride); a crash
// car and its spawner make oncoming cars that burst when the vehicle hits them; the beam is
// the searchlight above the Queen's car on the second city ride. None of them looks at the
// story: each lives until it is touched or removed.
#pragma once
#include "engine/core/instance.h"

class obj_queencar;

#define OBJ_QUEENCAR_TALKTRIGGER_FIELDS(X) X(double, specialtalkcon, 0)

class obj_queencar_talktrigger : public eng::Instance {
    VEL_OBJECT(obj_queencar_talktrigger, eng::Instance)
public:
    VEL_FIELDS(obj_queencar_talktrigger, OBJ_QUEENCAR_TALKTRIGGER_FIELDS)
    void create() override { visible = false; }
    void on_vehicle(obj_queencar& car);
};

class obj_queencar_pickup : public eng::Instance {
    VEL_OBJECT(obj_queencar_pickup, eng::Instance)
public:
    void on_vehicle(obj_queencar& car);
};

#define OBJ_CAR_CRASH_FIELDS(X)            \
    X(bool, crash, false)                  \
    X(bool, cleanup_, false)               \
    X(double, cleanup_timer, 30)           \
    X(double, explosion, eng::noone)

class obj_car_crash : public eng::Instance {
    VEL_OBJECT(obj_car_crash, eng::Instance)
public:
    obj_car_crash();
    VEL_FIELDS(obj_car_crash, OBJ_CAR_CRASH_FIELDS)
    void create() override;
    void step() override;
    void on_vehicle(obj_queencar& car);
};

#define OBJ_CAR_CRASH_CONTROLLER_FIELDS(X)  \
    X(bool, release_car, true)              \
    X(double, release_rate, 90)

class obj_car_crash_controller : public eng::Instance {
    VEL_OBJECT(obj_car_crash_controller, eng::Instance)
public:
    VEL_FIELDS(obj_car_crash_controller, OBJ_CAR_CRASH_CONTROLLER_FIELDS)
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}
};

class obj_car_queen_beam : public eng::Instance {
    VEL_OBJECT(obj_car_queen_beam, eng::Instance)
public:
    void draw() override;
};
