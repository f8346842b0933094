// The coaster ride out of the cyber field: the party boards three carts, the Queen misses
// with her cages, brings in Ivrana and then the rival, who invites Vrell to her side and fights
// the party from his own cart; his cart explodes, the carts race off the unfinished track and
// the screen goes white, then black, into the city.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE11A_FIELDS(X)      \
    X(double, shortened, 0)             \
    X(bool, auto_text, false)           \
    X(double, auto_con, -1)             \
    X(double, noise_con, -2)            \
    X(double, pan_timer, 0)             \
    X(double, smokecon, 0)              \
    X(double, smoketimer, 0)            \
    X(double, explosion, -1)            \
    X(double, explodetimer, -1)         \
    X(double, explosion_marker, -4)     \
    X(bool, loopcity, false)            \
    X(bool, looptrack, false)           \
    X(bool, stoplooptrack, false)       \
    X(bool, hide_border, false)         \
    X(double, coaster_vrell, -4)        \
    X(double, coaster_zunka, -4)        \
    X(double, coaster_akwen, -4)        \
    X(double, coaster_ulwick, -4)       \
    X(double, coaster_ivrana, -4)       \
    X(double, queen_actor, -4)          \
    X(double, queen_flame, -4)          \
    X(double, capsule0, -4)             \
    X(double, capsule1, -4)             \
    X(double, capsule2, -4)             \
    X(double, whiteall, 0)              \
    X(double, blackall, 0)

class obj_ch2_scene11a : public story_scene {
    VEL_OBJECT(obj_ch2_scene11a, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene11a, OBJ_CH2_SCENE11A_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;

private:
    void board();
    void boarding_phase();
    void ride_start();
    void speech();
    void lead_in();
    void battle();
    void after_battle();
    void ending();
    void leave();
    void effects();
    void queen_emphatic(bool on);
    void rival_talks(bool on);
    void rival_line(int n, std::initializer_list<Say> says);
    eng::Instance* cart(double id) const { return inst(id); }
};
