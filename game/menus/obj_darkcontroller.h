// The dark-world field controller: brings the followers in at room start, runs the field
// menu (the top row of choices and the party panel) and shows the panel when others ask.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

#define OBJ_DARKCONTROLLER_FIELDS(X)         \
    X(double, charcon, 0)                    \
    X(double, drawchar, 0)                   \
    X(double, tp, 0)                         \
    X(double, tpy, 0)                        \
    X(double, bp, 0)                         \
    X(double, bpy, 0)                        \
    X(double, chartotal, 0)                  \
    X((std::array<double, 4>), havechar, {}) \
    X((std::array<double, 4>), charpos, {})  \
    X((std::array<double, 4>), hpcolor, {})  \
    X((std::array<double, 4>), mmy, {})      \
    X(double, bcolor, 0)                     \
    X(double, xx, 0)                         \
    X(double, yy, 0)                         \
    X(double, bpoff, 0)                      \
    X(double, deschaver, 0)                  \
    X(double, onebuffer, 0)                  \
    X(double, twobuffer, 0)                  \
    X(double, threebuffer, 0)                \
    X(double, upbuffer, 0)                   \
    X(double, downbuffer, 0)                 \
    X(double, movenoise, 0)                  \
    X(double, selectnoise, 0)                \
    X(double, cancelnoise, 0)                \
    X(double, cur_jewel, 0)                  \
    X(double, menusiner, 0)                  \
    X((std::array<double, 2>), pagemax, {})  \
    X(double, dograndom, 0)                  \
    X(double, selected_border, 0)            \
    X(double, menu_sprite, -1)               \
    X(std::string, autorun_text, {})         \
    X(std::string, back_text, {})

class obj_darkcontroller : public eng::Instance {
    VEL_OBJECT(obj_darkcontroller, eng::Instance)
public:
    VEL_FIELDS(obj_darkcontroller, OBJ_DARKCONTROLLER_FIELDS)

    void create() override;
    void step() override;
    void draw() override;

    // Counts the party into chartotal, havechar and charpos.
    void count_party();

private:
    void top_row();
    void item_pages();
    void draw_item_page();
    void use_chosen();
    void page_not_built();
    void slide_strips();
    void draw_top_row();
    void draw_panel();
};

// Closes the dark menu; the caller decides what global.interact becomes.
void scr_closemenu();

// Strip heights toward a target, one frame: the curve the panel and top strip slide along.
double menu_strip_grow(double h, double target);
double menu_strip_shrink(double h, double rounding_from);
