// Two drawing props of the rooftop finale: static that fills the giant Queen's goggles, and
// Ulwick's coaster train that sweeps in to catch the falling heroes with every recruit aboard.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_CH2_QUEEN_STATIC_FIELDS(X) \
    X(double, offset_x, 0)             \
    X(double, offset_y, 0)             \
    X(double, goggles_surface, -4)     \
    X(double, static_surface, -4)

class obj_ch2_queen_static : public eng::Instance {
    VEL_OBJECT(obj_ch2_queen_static, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_queen_static, OBJ_CH2_QUEEN_STATIC_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void cleanup() override;
};

constexpr int kCoasterCars = 20;
using CoasterRow = std::array<double, kCoasterCars>;


#define OBJ_ULWICKCOASTER_EVENT_FIELDS(X)          \
    X((CoasterRow), coasterSprite, {})             \
    X((CoasterRow), coasterImageIndex, {})         \
    X((CoasterRow), coasterImageSpeed, {})         \
    X((CoasterRow), coasterSiner, {})              \
    X((CoasterRow), coasterX, {})                  \
    X((CoasterRow), coasterY, {})                  \
    X((CoasterRow), coasterXscale, {})             \
    X((CoasterRow), coasterVisible, {})            \
    X((CoasterRow), coasterCarVisible, {})         \
    X((CoasterRow), coasterRecruitID, {})          \
    X((CoasterRow), dx, {})                        \
    X((CoasterRow), dy, {})                        \
    X(double, con, 0)                              \
    X(double, timer, 0)                            \
    X((std::array<double, 3>), fallmarker, {-4, -4, -4})

class obj_ulwickcoaster_event : public eng::Instance {
    VEL_OBJECT(obj_ulwickcoaster_event, eng::Instance)
public:
    VEL_FIELDS(obj_ulwickcoaster_event, OBJ_ULWICKCOASTER_EVENT_FIELDS)
    void create() override;
    void draw() override;
    // One frame of the train's cues; `paint` false moves it without drawing.
    void advance(bool paint);
    // Whether car i's rider is shown (its recruit joined, or it needs no recruit).
    bool rider_shown(int i) const;

private:
    void place(int i);
};
