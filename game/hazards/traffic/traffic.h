// The city's crossings: lanes of walking cars that generators send across the player's path,
// and traffic switches that stop (or slow to a walk) one lane group for a few seconds. A car
// that touches the player hurts no one: it spins him and sends the party back to the last
// checkpoint group he reached. Also the party's look on the road: Zunka and Akwen fade while
// Vrell crosses, and a following Ivrana cowers beside him instead of trailing behind.
#pragma once
#include <functional>
#include <string>

#include "engine/core/instance.h"
#include "game/overworld/interact.h"

class obj_mainchara;

#define OBJ_TRAFFIC_CAR_FIELDS(X)          \
    X(std::string, walkdir, "down")        \
    X(double, myspeed, 18)                 \
    X(double, remspeed, 18)                \
    X(double, group, 0)                    \
    X(double, active, 1)                   \
    X(double, walking, 0)                  \
    X(double, alwayswalking, 0)            \
    X(double, speedadjust, 0)              \
    X(double, freshness, 0)                \
    X(double, turned, 0)                   \
    X(double, touchcon, 0)                 \
    X(double, touchtimer, 0)               \
    X(double, spintimer, 0)                \
    X(double, endme, 0)                    \
    X(double, myblock, eng::noone)         \
    X(double, madeblock, 0)                \
    X(double, walklerp, 0)                 \
    X(double, walkx, 0)                    \
    X(double, walky, 0)                    \
    X(double, animsiner, 0)                \
    X(double, downframe, 0)                \
    X(double, downframetimer, 0)            \
    X(bool, hitlock, false) /* the player it just hit still stands in it */

class obj_traffic_car : public eng::Instance {
    VEL_OBJECT(obj_traffic_car, eng::Instance)
public:
    VEL_FIELDS(obj_traffic_car, OBJ_TRAFFIC_CAR_FIELDS)
    obj_traffic_car();
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void touch_player(obj_mainchara& p);

private:
    void hit_start();
    void hit_run();
};

#define OBJ_TRAFFIC_CAR_RUN_FIELDS(X) \
    X(double, dir, 0)                 \
    X(bool, started, false)

// A car fleeing the mansion's won traffic: it leaps away and speeds off the screen.
class obj_traffic_car_run : public eng::Instance {
    VEL_OBJECT(obj_traffic_car_run, eng::Instance)
public:
    VEL_FIELDS(obj_traffic_car_run, OBJ_TRAFFIC_CAR_RUN_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_TRAFFIC_CAR_GENERATOR_FIELDS(X)           \
    X(double, group, 0)                               \
    X(double, gen_rate, 30)                           \
    X(double, gen_speed, 20)                          \
    X(double, timer, 0)                               \
    X(double, car_sprite, -1)                         \
    X(double, skipEvery, 0)                           \
    X(std::string, cartype, "down")                   \
    X(double, walking, 0)                             \
    X(double, alwayswalking, 0)                       \
    X(double, speedadjust, 0)                         \
    X(double, active, 1)                              \
    X(double, prepopulate, 1)                         \
    X(double, carCount, 0)

class obj_traffic_car_generator : public eng::Instance {
    VEL_OBJECT(obj_traffic_car_generator, eng::Instance)
public:
    VEL_FIELDS(obj_traffic_car_generator, OBJ_TRAFFIC_CAR_GENERATOR_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
    obj_traffic_car* make_car(double x, double y);
};

#define OBJ_TRAFFIC_SWITCH_FIELDS(X)   \
    X(double, group, 0)                \
    X(double, type, 0)                 \
    X(double, default_time, 5)         \
    X(double, timefactor, 30)          \
    X(double, timer, 150)              \
    X(double, active, 0)               \
    X(double, pressbuffer, 0)          \
    X(double, deleteCars, 0)           \
    X(bool, clear_traffic, false)      \
    X(bool, timer_set, false)

class obj_traffic_switch : public obj_interactablesolid {
    VEL_OBJECT(obj_traffic_switch, obj_interactablesolid)
public:
    VEL_FIELDS(obj_traffic_switch, OBJ_TRAFFIC_SWITCH_FIELDS)
    obj_traffic_switch();
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
    // The switch turns off and its group drives again.
    void run_out();
};

// Zones rooms place: a down-going car entering a turner goes right; car-killers mark where
// off-screen cars may be cleared away.
class obj_carTurner : public eng::Instance {
    VEL_OBJECT(obj_carTurner, eng::Instance)
public:
    void create() override { visible = false; }
};
class obj_carKiller : public eng::Instance {
    VEL_OBJECT(obj_carKiller, eng::Instance)
public:
    void create() override { visible = false; }
};

// The car scene of the street where the Queen's car waits starts when a switch there is
// pressed at its story value; the story fills this in (its `con` set to 0).
extern std::function<void()> traffic_car_scene_start;

// Sets the cars and generators of lane group `g` moving (or still), walking or at full pace.
void traffic_group_set(double g, double active, double walking);

// ---- The party on the road ----

#define OBJ_ROADCROSSING_FIELDS(X)          \
    X(double, zunka, eng::noone)            \
    X(double, akwen, eng::noone)            \
    X(bool, onroad, false)

class obj_roadcrossing : public eng::Instance {
    VEL_OBJECT(obj_roadcrossing, eng::Instance)
public:
    VEL_FIELDS(obj_roadcrossing, OBJ_ROADCROSSING_FIELDS)
    void create() override { visible = false; }
    void step() override;
};

#define OBJ_CONTROLLER_IVRANATRAFFIC_FIELDS(X) \
    X(double, fakeIvranaActive, 0)             \
    X(double, fakeIvrana, eng::noone)

class obj_controller_ivranaTraffic : public eng::Instance {
    VEL_OBJECT(obj_controller_ivranaTraffic, eng::Instance)
public:
    VEL_FIELDS(obj_controller_ivranaTraffic, OBJ_CONTROLLER_IVRANATRAFFIC_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_IVRANA_CITY_TRAFFIC_2_FIELDS(X)   \
    X(double, mycater, eng::noone)            \
    X(bool, stickToVrell, true)               \
    X(double, idealPositionProgress, 0)       \
    X(double, idealX, 0)                      \
    X(double, idealY, 0)                      \
    X(std::string, pos, "up")                 \
    X(std::string, prevpos, "down")

// Ivrana's cowering double that walks beside Vrell on the road.
class obj_ivrana_city_traffic_2 : public eng::Instance {
    VEL_OBJECT(obj_ivrana_city_traffic_2, eng::Instance)
public:
    VEL_FIELDS(obj_ivrana_city_traffic_2, OBJ_IVRANA_CITY_TRAFFIC_2_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
};
