// The dialogue box: places itself at the top or bottom of the view, draws the frame, makes
// the typewriter and the portrait, and goes away once its typewriter is gone.
#pragma once
#include <string>

#include "engine/core/instance.h"

class obj_dialoguer : public eng::Instance {
    VEL_OBJECT(obj_dialoguer, eng::Instance)
public:
    double side = 1;
    double active = 0;
    double writer = eng::noone;
    double myface = eng::noone;
    double skippable = 1;
    double free = 0;
    double jpspecial = 0;
    double zurasu = 0;
    double zurasucon = 0;
    double remwriterx = 0, remwritery = 0, remfacex = 0, remfacey = 0;
    double cur_jewel = 0;
    double f = 1;
    // Scratch fields that dialogue-table continuations (and the item and money steps they
    // call) leave on the box, which is their running instance.
    double afford = 0, noroom = 0, haveit = 0, mony = 0, can_afford = 0, _pocketed = 0;
    std::string itemgetstring;

    void create() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void pre_draw() override;
    void draw() override;
    void end_step() override;
    void destroy() override;
};

eng::Instance* d_make();
void scr_writetext(double msc, const std::string& text, double face, double typer);
void scr_facechoice(obj_dialoguer& self);
void scr_dbox(obj_dialoguer& self);
// The dark-world frame around a rectangle; uses and advances the caller's cur_jewel.
void scr_darkbox(double& cur_jewel, double x1, double y1, double x2, double y2);
void scr_darkbox_black(double& cur_jewel, double x1, double y1, double x2, double y2);
