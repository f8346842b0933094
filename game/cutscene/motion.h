// Timed helpers that move, jump, animate or carry a target for a number of frames and then
// remove themselves; each checks every frame that its target still exists.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/core/value.h"

// Walks the target in a compass direction at a speed for `time` frames.
class obj_move_actor : public eng::Instance {
    VEL_OBJECT(obj_move_actor, eng::Instance)
public:
    double target = eng::noone;
    std::string direction_word = "nothing";
    double speed_ = 1;
    double direction_ = 0;
    double time = 0, timer = 0;
    double init = 0;
    void create() override;
    void user_event(int n) override;
    void step() override;
    void draw() override {}

private:
    void start(eng::Instance& t);
};

// Puts the target on a straight line to (movex, movey), arriving in exactly `movemax` steps.
class obj_move_to_point : public eng::Instance {
    VEL_OBJECT(obj_move_to_point, eng::Instance)
public:
    double target = eng::noone;
    double movex = 0, movey = 0;
    double movemax = 10, movetimer = 0;
    double moved = 0;
    double charmarker = 0;
    double dist = 0, dir = 0, amt = 0;
    void create() override;
    void step() override;
    void draw() override {}
};

// A copy of the target flies on an arc while the target waits hidden on the ground point.
class obj_jump_to_point : public eng::Instance {
    VEL_OBJECT(obj_jump_to_point, eng::Instance)
public:
    double target = eng::noone;
    double startx = 0, starty = 0, endx = 0, endy = 0;
    double jumpspeed = 0, jumptime = 30, fakegravity = 0, jumpy = 0, timer = 0;
    double usesprites = 0, jumpsprite = 0, landsprite = 0, usespritestimer = 0;
    double con = 0;
    double dark = 1;
    double init = 0;
    double body_obj = eng::noone;
    double ignoredepth = 0;
    double copyendx = 0, copyendy = 0;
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

// Plays frames of the target's sprite once.
class obj_animator : public eng::Instance {
    VEL_OBJECT(obj_animator, eng::Instance)
public:
    double target = eng::noone;
    double initframe = -1, endframe = -1;
    double fake_image_speed = 0.25, fake_image_index = 0, fake_image_index_max = 0;
    double con = 0;
    void create() override;
    void step() override;
    void draw() override {}
};

// Carries one instance along with another, keeping the offset measured at the start.
class obj_stickto : public eng::Instance {
    VEL_OBJECT(obj_stickto, eng::Instance)
public:
    double stickingobj = eng::noone, stucktoobj = eng::noone;
    double relativedepth = -6;
    double relx = 0, rely = 0;
    double init = 0;
    void create() override;
    void alarm_event(int n) override;
    void end_step() override;
    void draw() override {}
    void measure();
};

double scr_move_to_point_over_time(eng::Instance& self, double x, double y, double frames);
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
