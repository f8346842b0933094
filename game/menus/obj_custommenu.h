// The paged grid menu: up to four stacked sub-menus with paging, comments, headers and a
// gliding heart. It moves the cursor and follows confirm and cancel; the page that inherits
// it sets the sub-menus up and acts on the results it leaves each step.
#pragma once
#include <array>
#include <string>

#include "engine/core/instance.h"

struct CustomMenuComment {
    std::string text = " ";
    double color = 0x808080, width = 0, height = 0, xoffset = 100, yoffset = 100;
};

struct CustomMenuOption {
    double id = 0;
    std::string text = " ";
    double selectable = 1, selected = 0;
    double effect = 0;  // 0 go to next, 1 report confirm_custom, 2 act as cancel
    double x = 0, y = 0;
    std::array<CustomMenuComment, 3> comment{};
    std::string topcomment = " ";
};

struct CustomMenuHeader {
    std::string text = " ";
    double x = 0, y = 0, color = 0xFFFFFF, width = 0, height = 0;
};

constexpr int custommenu_options = 101;

struct CustomSubMenu {
    double coord = 0;
    double width = 4, height = 6, pagesize = 24;
    double scrollcurrent = 0, scrolladd = 0;
    double minimum = 0, maximum = 100;
    double next = 0, previous = 0;
    double vedge = 0, hedge = 0;  // 0 nothing, 1 wrap within the page, 2 turn the page
    double vheld = 8, hheld = 8;  // negative: no auto-repeat
    double displaycondition = 2;  // 0 always, 1 while current, 2 while menu >= this one
    double textcolor = 0xFFFFFF, hovercolor = 0x00FFFF, unselectablecolor = 0x808080,
           inactivecolor = 0x808080, selectedcolor = 0x00FFFF;
    std::string font = "mainbig";
    double textxscale = 1, textyscale = 1;
    double x = 0, y = 0, spacingx = 100, spacingy = 40;
    double spacingoverride = 0;
    double textoffsetx = 30, textoffsety = 0;
    double boxdraw = 1, boxx1 = 0, boxy1 = 0, boxx2 = 0, boxy2 = 0;
    double headeramount = 3;
    std::array<CustomMenuHeader, 3> header{};
    std::array<CustomMenuOption, custommenu_options> option{};
};

#define OBJ_CUSTOMMENU_FIELDS(X)       \
    X(double, menu, 0)                 \
    X(double, menuMax, 4)              \
    X(double, init, 0)                 \
    X(double, type, 1)                 \
    X(double, subtype, 0)              \
    X(double, reminteract, 0)          \
    X(double, heartX, 0)               \
    X(double, heartY, 0)               \
    X(double, menuSprite, -1)          \
    X(bool, display_buttons, false)    \
    X(double, siner, 0)                \
    X(double, buffer1, 1)              \
    X(double, buffer2, 1)              \
    X(double, lheld, 0)                \
    X(double, rheld, 0)                \
    X(double, uheld, 0)                \
    X(double, dheld, 0)                \
    X(double, scrolltimer, 0)          \
    X(double, scrollrepeat, 4)         \
    X(double, confirm_moved, 0)        \
    X(double, confirm_custom, 0)       \
    X(double, cancel_press, 0)         \
    X(double, quit_now, 0)

class obj_custommenu : public eng::Instance {
    VEL_OBJECT(obj_custommenu, eng::Instance)
public:
    VEL_FIELDS(obj_custommenu, OBJ_CUSTOMMENU_FIELDS)

    std::array<CustomSubMenu, 4> sub{};

    void create() override;
    void step() override;
    void draw() override;

    // The option under the cursor of sub-menu m.
    CustomMenuOption& current(int m);

private:
    void turn_page(CustomSubMenu& s, bool vertical, int dir);
};

// Lays each sub-menu's options out on its grid.
void scr_custommenu_optionxy(obj_custommenu& m);

// The width rule: a value of 5 or more is a maximum width in pixels, above 0 a scale.
double custommenu_xscale(double w, double drawn_width);
