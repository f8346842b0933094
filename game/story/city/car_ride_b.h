// The second car ride, at the east end of the long road: once the jam is cleared the Queen
// picks Vrell up in her steerable car, turns on her searchlight so Ivrana will come running,
// talks with Ivrana (riding along unrecognised) on the bridge, and stops there, where the car
// explodes; the Queen leaves on foot and Vrell walks on with Ivrana. It also builds the east
// end of the road in every state of the story.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_CITY_CAR_B_FIELDS(X)          \
    X(double, queencar, eng::noone)           \
    X(double, queen_beam, eng::noone)         \
    X(double, car_convo, 0)                   \
    X(double, talk_timer, 0)                  \
    X(bool, realign, false)                   \
    X(bool, explosion, false)                 \
    X(double, explosion_timer, 0)             \
    X(double, explosion_marker, eng::noone)   \
    X(double, girder1, eng::noone)            \
    X(double, girder2, eng::noone)            \
    X(double, island, eng::noone)             \
    X(double, wall, eng::noone)               \
    X(double, switch_sign, eng::noone)        \
    X(double, qu_actor, eng::noone)           \
    X(bool, cityscape_parallax, false)        \
    X(bool, bridge_scroll, false)             \
    X(double, cityscape_x, 3080)              \
    X(double, start_view_x, 0)

class obj_ch2_city_car_b : public story_scene {
    VEL_OBJECT(obj_ch2_city_car_b, story_scene)
public:
    VEL_FIELDS(obj_ch2_city_car_b, OBJ_CH2_CITY_CAR_B_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;

private:
    static bool in_window() { return global_plot() >= 85 && global_plot() <= 89; }
    static double global_plot();
    void trigger();
    void queue_pickup();
    void drive();
    void bridge_talk();
    void queue_explosion();
    void blast();
    void scroll_layers(double speed, double city_speed);
};
