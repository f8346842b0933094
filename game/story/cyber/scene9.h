// The capture in the cyber field's second room: the Queen seals Ivrana in a capsule, shows
// herself with her pop-up screens, turns two Zapkids into Zipcoils and leaves the party to
// fight them; afterwards Akwen arrives, puts them to sleep and joins.
#pragma once
#include <array>

#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE9_FIELDS(X)                     \
    X(double, wirecon, 0)                            \
    X(double, wiretimer, 0)                          \
    X(double, funcon, 0)                             \
    X(double, customtimer, 0)                        \
    X(double, screenmax, 0)                          \
    X(double, screencount, 0)                        \
    X(double, screencon, 0)                          \
    X((std::array<double, 18>), screenx, {})         \
    X((std::array<double, 18>), screeny, {})         \
    X((std::array<double, 18>), screenimage, {})     \
    X(double, zunkaattackcon, 0)                     \
    X(double, npc1_o, -4)                            \
    X(double, npc2_o, -4)                            \
    X(double, monster1, -4)                          \
    X(double, monster2, -4)                          \
    X(double, landeda, 0)                            \
    X(double, landedb, 0)                            \
    X(double, iv_slot, 0)                            \
    X(double, queen_slot, 0)                         \
    X(double, capsule_slot, 0)                       \
    X(double, npc1_marker, -4)                       \
    X(double, npc2_marker, -4)                       \
    X(double, wire1, -4)                             \
    X(double, wire2, -4)                             \
    X(double, flame, -4)                             \
    X(double, capsule, -4)                           \
    X(double, ivrana, -4)

class obj_ch2_scene9 : public story_scene {
    VEL_OBJECT(obj_ch2_scene9, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene9, OBJ_CH2_SCENE9_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;

protected:
    int step_alarm() const override { return 4; }

private:
    void open_screens();
    void queue_first_part();
    void capture();
    void wire_drop();
    void start_battle();
    void after_battle();
    void queue_second_part();
};
