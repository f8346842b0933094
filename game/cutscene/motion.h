// Timed helpers that move, jump, animate or carry a target for a number of frames and then
// remove themselves; each checks every frame that its target still exists.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/base/value.h"
#include "game/screen/scene_calls.h"

#define OBJ_MOVE_ACTOR_FIELDS(X)               \
    X(double, target, eng::noone)              \
    X(std::string, direction_word, "nothing")  \
    X(double, walk_speed, 1)                       \
    X(double, walk_direction, 0)                   \
    X(double, time, 0)                         \
    X(double, timer, 0)                        \
    X(double, init, 0)

// Walks the target in a compass direction at a speed for `time` frames.
class obj_move_actor : public eng::Instance {
    VEL_OBJECT(obj_move_actor, eng::Instance)
public:
    VEL_FIELDS(obj_move_actor, OBJ_MOVE_ACTOR_FIELDS)
    void create() override;
    void user_event(int n) override;
    void step() override;
    void draw() override {}

private:
    void start(eng::Instance& t);
};

#define OBJ_MOVE_TO_POINT_FIELDS(X)  \
    X(double, target, eng::noone)    \
    X(double, movex, 0)              \
    X(double, movey, 0)              \
    X(double, movemax, 10)           \
    X(double, movetimer, 0)          \
    X(double, moved, 0)              \
    X(double, charmarker, 0)         \
    X(double, dist, 0)               \
    X(double, dir, 0)                \
    X(double, amt, 0)

// Puts the target on a straight line to (movex, movey), arriving in exactly `movemax` steps.
class obj_move_to_point : public eng::Instance {
    VEL_OBJECT(obj_move_to_point, eng::Instance)
public:
    VEL_FIELDS(obj_move_to_point, OBJ_MOVE_TO_POINT_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_JUMP_TO_POINT_FIELDS(X)  \
    X(double, target, eng::noone)    \
    X(double, startx, 0)             \
    X(double, starty, 0)             \
    X(double, endx, 0)               \
    X(double, endy, 0)               \
    X(double, jumpspeed, 0)          \
    X(double, jumptime, 30)          \
    X(double, fakegravity, 0)        \
    X(double, jumpy, 0)              \
    X(double, timer, 0)              \
    X(double, usesprites, 0)         \
    X(double, jumpsprite, 0)         \
    X(double, landsprite, 0)         \
    X(double, usespritestimer, 0)    \
    X(double, con, 0)                \
    X(double, dark, 1)               \
    X(double, init, 0)               \
    X(double, body_obj, eng::noone)  \
    X(double, ignoredepth, 0)        \
    X(double, copyendx, 0)           \
    X(double, copyendy, 0)

// A copy of the target flies on an arc while the target waits hidden on the ground point.
class obj_jump_to_point : public eng::Instance {
    VEL_OBJECT(obj_jump_to_point, eng::Instance)
public:
    VEL_FIELDS(obj_jump_to_point, OBJ_JUMP_TO_POINT_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
    void cleanup() override;
    void draw() override {}

private:
    void flight(eng::Instance& t, eng::Instance& body);
    void landing(eng::Instance& t, eng::Instance& body);
    void release();
};

#define OBJ_ANIMATOR_FIELDS(X)          \
    X(double, target, eng::noone)       \
    X(double, initframe, -1)            \
    X(double, endframe, -1)             \
    X(double, fake_image_speed, 0.25)   \
    X(double, fake_image_index, 0)      \
    X(double, fake_image_index_max, 0)  \
    X(double, con, 0)

// Plays frames of the target's sprite once.
class obj_animator : public eng::Instance {
    VEL_OBJECT(obj_animator, eng::Instance)
public:
    VEL_FIELDS(obj_animator, OBJ_ANIMATOR_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_STICKTO_FIELDS(X)           \
    X(double, stickingobj, eng::noone)  \
    X(double, stucktoobj, eng::noone)   \
    X(double, relativedepth, -6)        \
    X(double, relx, 0)                  \
    X(double, rely, 0)                  \
    X(double, init, 0)

// Carries one instance along with another, keeping the offset measured at the start.
class obj_stickto : public eng::Instance {
    VEL_OBJECT(obj_stickto, eng::Instance)
public:
    VEL_FIELDS(obj_stickto, OBJ_STICKTO_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void end_step() override;
    void draw() override {}
    void measure();
};

// scr_move_to_point_over_time: game/screen/scene_calls.h.
void scr_rememberxy(eng::Instance& self);
void scr_move_to_rememberxy(eng::Instance& self, double frames);
// `group` a number, or "last" / -1 for the group of the marker touched last.
void scr_move_to_charmarker(const eng::Value& group, double skip, double frames);
double scr_jump_to_point_sprite(eng::Instance& self, double x, double y, double jumpspeed,
                                double frames, double jumpsprite, double landsprite);
double scr_jump_to_point(eng::Instance& self, double x, double y, double jumpspeed, double frames);
void scr_jump_in_place(eng::Instance& self, double jumpspeed, double frames);
double scr_animate(eng::Instance& self, double firstframe, double lastframe, double speed);
void scr_stickto(eng::Instance& self, double instance, double relativedepth);
void scr_stickto_stop(eng::Instance& self);
void scr_halt(eng::Instance& self);
// No value when either instance is gone.
bool scr_feetx(double a, double b, double& out);
bool scr_feety(double a, double b, double& out);
