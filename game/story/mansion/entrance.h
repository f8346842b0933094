// The mansion's entrance hall and the east wing's secret: a hidden switch on the east wing's
// first floor opens a corridor to a small secret room, whose own switch opens a shortcut back
// to the entrance. The entrance also blocks two upper doors with bookcases, takes a checkpoint
// on the first arrival and greets the alternate route's party.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_ROOM_MANSION_ENTRANCE_FIELDS(X) X(bool, weird, false)

class obj_ch2_room_mansion_entrance : public story_scene {
    VEL_OBJECT(obj_ch2_room_mansion_entrance, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_mansion_entrance, OBJ_CH2_ROOM_MANSION_ENTRANCE_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_arrival();
};

#define OBJ_CH2_ROOM_MANSION_EAST_1F_E_FIELDS(X) \
    X(double, hacker, eng::noone)                \
    X(double, blocker, eng::noone)               \
    X(bool, first_route_done, false)             \
    X(double, pause_timer, 0)                    \
    X(bool, may_pause, true)                     \
    X(double, nopause_timer, 0)                  \
    X(double, saved_speed, 0)                    \
    X(bool, held, false)                         \
    X(double, route, -1)                         \
    X(double, loop, -1)                          \
    X(double, last_x, 0)

class obj_ch2_room_mansion_east_1f_e : public story_scene {
    VEL_OBJECT(obj_ch2_room_mansion_east_1f_e, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_mansion_east_1f_e, OBJ_CH2_ROOM_MANSION_EAST_1F_E_FIELDS)
    void create() override;
    void step() override;
    void cleanup() override;

private:
    void walk_hacker();
};

#define OBJ_CH2_ROOM_MANSION_EAST_1F_SECRET_FIELDS(X) \
    X(double, blocker, eng::noone)

class obj_ch2_room_mansion_east_1f_secret : public story_scene {
    VEL_OBJECT(obj_ch2_room_mansion_east_1f_secret, story_scene)
public:
    VEL_FIELDS(obj_ch2_room_mansion_east_1f_secret, OBJ_CH2_ROOM_MANSION_EAST_1F_SECRET_FIELDS)
    void create() override;
    void step() override;
};

// The secret room's switch: the pitch of its click on the n-th use (0 the first).
double secret_switch_pitch(double earlier_uses);
