// The rival in the city alley: he takes Ivrana's company for a kidnapping and fights Vrell;
// after the battle he blusters and leaves, or, on the alternate route, stands frozen in ice.
// The object also keeps the alley's props for later visits.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_CITY_ULWICK_FIELDS(X)   \
    X(double, shortened, 0)             \
    X(double, dogcone1, -4)             \
    X(double, dogcone2, -4)             \
    X(double, north_collider, -4)       \
    X(double, savepoint, -4)            \
    X(double, encounterflag, 0)         \
    X(double, ulwick_marker, -4)

class obj_ch2_city_ulwick : public story_scene {
    VEL_OBJECT(obj_ch2_city_ulwick, story_scene)
public:
    VEL_FIELDS(obj_ch2_city_ulwick, OBJ_CH2_CITY_ULWICK_FIELDS)
    void create() override;
    void step() override;

private:
    void meet();
    void answer();
    void battle();
    void clean_up();
    void aftermath();
    void finish();
    void frozen_layout();
    void lunge();
    void alt_opening();
    void second_thoughts();
    void save_point(double x, double y);
};
