// The first car ride, on the long road: the Queen finds Vrell and Ivrana, fails to know
// Ivrana, and drives them in her car until a jam stops it; Vrell is sent across the road to
// press the walk button while Ivrana has to stay in the car. Every later visit before the
// second ride rebuilds the parked car and the jammed left side.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_CITY_CAR_A_FIELDS(X)              \
    X(double, release_timer, 0)                   \
    X(double, queencar, eng::noone)               \
    X(double, carnpc, eng::noone)                 \
    X(double, traffic_collider_left, eng::noone)  \
    X(double, island, eng::noone)                 \
    X(double, qu_actor, eng::noone)               \
    X(bool, loop_road, true)                      \
    X(bool, shift_road, false)                    \
    X(double, road_x1, 0)                         \
    X(double, road_x2, 0)                         \
    X(double, road_x3, 0)                         \
    X(bool, break_pie, false)                     \
    X(double, pie_timer, 0)                       \
    X(double, pie_splat, eng::noone)              \
    X(bool, leftside_traffic, false)              \
    X(double, leftside_timer, 0)                  \
    X(double, car_convo, 0)                       \
    X(double, car_crash_count, 0)                 \
    X(double, start_view_x, 0)

class obj_ch2_city_car_a : public story_scene {
    VEL_OBJECT(obj_ch2_city_car_a, story_scene)
public:
    VEL_FIELDS(obj_ch2_city_car_a, OBJ_CH2_CITY_CAR_A_FIELDS)
    void create() override;
    void step() override;

private:
    void trigger();
    void queue_meeting();
    void board_car(double queen_slot);
    void ride();
    void queue_jam();
    void road_loop();
    void pie();
    void left_side();
};

// The left side of the road jammed with side-on cars, and the examine zones over them.
void car_a_left_jam(double left, double speed);
