// The jam on the long road: a block of idling cars seen from above that closes the street
// until the walk button sends it off, and a row of side-on cars further right that the second
// ride drives past and that moves on when the ride ends. Also places the cars' examine zone.
#pragma once
#include "engine/core/instance.h"

#define OBJ_CH2_ROOM_CITY_TRAFFIC_JAM_FIELDS(X)  \
    X(double, vertical_jam_x, 0)                \
    X(double, vertical_jam_y, 0)                \
    X(double, hor_jam_x, 3090)                  \
    X(double, hor_jam_y, 180)                   \
    X(bool, dismiss, false)                     \
    X(bool, vertical_dismiss, false)            \
    X(bool, horizontal_dismiss, false)          \
    X(bool, release_hor_jam, false)             \
    X(bool, release_started, false)             \
    X(double, animsiner, 0)                     \
    X(double, zone, eng::noone)

class obj_ch2_room_city_traffic_jam : public eng::Instance {
    VEL_OBJECT(obj_ch2_room_city_traffic_jam, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_room_city_traffic_jam, OBJ_CH2_ROOM_CITY_TRAFFIC_JAM_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

    // How many cars of each jam are drawn now (for the picture and its tests).
    int vertical_cars() const { return vertical_dismiss ? 0 : 100; }
    int horizontal_cars() const;

private:
    void place_zone(double x, double y, double xs);
};
