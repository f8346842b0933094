// The dialogue box: places itself at the top or bottom of the view, draws the frame, makes
// the typewriter and the portrait, and goes away once its typewriter is gone.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "engine/render/layout.h"

#define OBJ_DIALOGUER_FIELDS(X)        \
    X(double, side, 1)                 \
    X(double, active, 0)               \
    X(double, writer, eng::noone)      \
    X(double, myface, eng::noone)      \
    X(double, skippable, 1)            \
    X(double, free, 0)                 \
    X(double, jpspecial, 0)            \
    X(double, zurasu, 0)               \
    X(double, zurasucon, 0)            \
    X(double, remwriterx, 0)           \
    X(double, remwritery, 0)           \
    X(double, remfacex, 0)             \
    X(double, remfacey, 0)             \
    X(double, cur_jewel, 0)            \
    X(double, f, 1)                    \
    X(double, afford, 0)               \
    X(double, noroom, 0)               \
    X(double, haveit, 0)               \
    X(double, mony, 0)                 \
    X(double, can_afford, 0)           \
    X(double, _pocketed, 0)            \
    X(std::string, itemgetstring, {})

class obj_dialoguer : public eng::Instance {
    VEL_OBJECT(obj_dialoguer, eng::Instance)
public:
    VEL_FIELDS(obj_dialoguer, OBJ_DIALOGUER_FIELDS)
    // Scratch fields that dialogue-table continuations (and the item and money steps they
    // call) leave on the box, which is their running instance.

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
// The inside of the frame scr_dbox draws, from the view's top-left corner in the view's units
// (x2 and y2 exclusive): where what is laid in the box must keep to.
void dbox_inside(const obj_dialoguer& self, double& x1, double& y1, double& x2, double& y2);
// The dark-world frame around a rectangle; uses and advances the caller's cur_jewel.
void scr_darkbox(double& cur_jewel, double x1, double y1, double x2, double y2);
// The rows and columns the first picture of a box-frame sprite draws (its black is the box's
// inside), in the sprite's own pixels.
eng::LayoutRect textbox_art(int sprite);
void scr_darkbox_black(double& cur_jewel, double x1, double y1, double x2, double y2);
