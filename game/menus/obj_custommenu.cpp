/*
 * Runs a stack of grid sub-menus: a step turns key presses into cursor moves in the current
 * sub-menu, then into a move forward, a report or a move back. The cursor index counts through all
 * pages of a sub-menu, and scrollcurrent says where the shown page starts. Step and draw do
 * nothing while init is 0, so the sub-menus should be filled in before it is set. The result flags
 * are cleared at the top of each running step and must be read before the next. Draw also writes
 * option positions, which the heart then glides to.
 */
#include "game/menus/obj_custommenu.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/layout.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/text/prompts.h"
#include "game/core/view.h"
#include "game/text/lang.h"

VEL_REGISTER(obj_custommenu) {}

namespace {

std::string breaks(std::string s) {
    std::replace(s.begin(), s.end(), '#', '\n');
    return s;
}

// The breaks go in before measuring, so the width fitted is that of the text as it will be drawn.
// A height of 0 or less means unscaled.
void draw_scaled(double x, double y, const std::string& text, double w, double h) {
    std::string t = breaks(text);
    double xs = custommenu_xscale(w, eng::string_width(t));
    double ys = h > 0 ? h : 1;
    eng::draw_text_transformed(x, y, t, xs, ys, 0);
}

}  // namespace

// Text is squeezed to fit but not stretched, and not below half width. With w 120, a text 200 wide
// gets 0.6, one 80 wide gets 1, and one 400 wide gets 0.5 and so still runs over. An empty text
// returns 1 before the division, and w of 0 or less also means 1.
double custommenu_xscale(double w, double drawn_width) {
    if (w >= 5) {
        if (drawn_width <= 0) return 1;
        return std::clamp(w / drawn_width, 0.5, 1.0);
    }
    return w > 0 ? w : 1;
}

// Places options row by row from the sub-menu's origin, ignoring paging: with width 4 and the
// default spacing, option 6 lands in column 2 of row 1, at +200, +40. Draw replaces these
// positions with page-relative ones unless spacingoverride is 1.
void scr_custommenu_optionxy(obj_custommenu& m) {
    for (int i = 0; i < int(m.menuMax) && i < 4; ++i) {
        CustomSubMenu& s = m.sub[size_t(i)];
        int w = std::max(1, int(s.width));
        int last = std::clamp(eng::to_int(s.maximum), 0, custommenu_options - 1);
        for (int k = 0; k <= last; ++k) {
            s.option[size_t(k)].x = s.x + s.spacingx * (k % w);
            s.option[size_t(k)].y = s.y + s.spacingy * (k / w);
        }
    }
}

// Both indexes are clamped, so the reference is valid even when menu or coord is out of range.
CustomMenuOption& obj_custommenu::current(int m) {
    CustomSubMenu& s = sub[size_t(std::clamp(m, 0, 3))];
    return s.option[size_t(std::clamp(eng::to_int(s.coord), 0, custommenu_options - 1))];
}

void obj_custommenu::create() {
    depth = -100;
    // Step writes this state back each time, so the state at creation holds for as long as the
    // menu is open.
    reminteract = global.interact;
    menuSprite = eng::sprite_find("spr_heart");
    double vx = camerax(), vy = cameray();
    for (int i = 0; i < 4; ++i) {
        CustomSubMenu& s = sub[size_t(i)];
        // The links form a chain. The first sub-menu's previous is -1, which step takes as closing
        // the menu; the last one's next is 4, which step refuses.
        s.next = i + 1;
        s.previous = i - 1;
        s.x = vx;
        s.y = vy;
        s.boxx1 = vx - 20;
        s.boxy1 = vy - 20;
        s.boxx2 = vx + s.spacingx * s.width + 20;
        s.boxy2 = vy + s.spacingy * s.height + 20;
        for (auto& h : s.header) h.color = 0xFFFFFF;
    }
}

// Moves the page offset and the cursor together. Vertical turns shift both by scrolladd; sideways
// turns in a grid also carry the cursor to the opposite column, so with width 4 and scrolladd 24,
// right from option 3 lands on 24, the same row of the next page. The caller clamps the cursor
// afterwards.
void obj_custommenu::turn_page(CustomSubMenu& s, bool vertical, int dir) {
    double w = std::max(1.0, s.width), ps = std::max(1.0, s.pagesize);
    double mx = s.maximum, mn = s.minimum;
    double pages = std::ceil((mx + 1) / ps);
    double& off = s.scrollcurrent;
    double& idx = s.coord;
    if (vertical) {
        off += dir * s.scrolladd;
        idx += dir * s.scrolladd;
    } else if (w > 1) {
        off += dir * s.scrolladd;
        idx += dir * (s.scrolladd - w + 1);
        if (off < 0) {
            off = mx + off;
            idx = mx + idx + w - 1;
        } else if (off > mx) {
            off = mx - off;
            idx = idx - mx - w + 1;
        }
    } else {
        // One column wraps between first and last page, keeping the place on the page. With
        // pagesize and scrolladd 6 and maximum 13 there are 3 pages: right from 13 gives 1 on the
        // first page, while right from 10 would pass the end with a page still to show, so it
        // stops at 13.
        double old_idx = idx, old_off = off;
        off += dir * s.scrolladd;
        idx += dir * s.scrolladd;
        if (dir < 0 && idx < mn) {
            idx = (pages - 1) * ps + old_idx;
            off = (pages - 1) * ps;
        } else if (dir > 0 && idx > mx) {
            if (off >= pages * ps) {
                idx = old_idx - old_off;
                off = mn;
            } else
                idx = mx;
        }
    }
    off = std::clamp(off, mn, std::max(mn, mx));
    // The offset is rounded up to a whole row, or to a whole height in a single column, so that
    // columns stay aligned: with width 4, 10 becomes 12.
    double unit = w > 1 ? w : std::max(1.0, s.height);
    double r = std::fmod(off, unit);
    if (r != 0) off += unit - r;
}

void obj_custommenu::step() {
    if (init == 0) return;
    global.interact = reminteract;
    confirm_moved = confirm_custom = cancel_press = quit_now = 0;
    int m = std::clamp(eng::to_int(menu), 0, 3);
    CustomSubMenu& s = sub[size_t(m)];
    bool mu = up_p(), md = down_p(), ml = left_p(), mr = right_p();
    lheld = left_h() ? lheld + 1 : 0;
    rheld = right_h() ? rheld + 1 : 0;
    uheld = up_h() ? uheld + 1 : 0;
    dheld = down_h() ? dheld + 1 : 0;
    // Once a key has been held for vheld steps, the timer adds a press every scrollrepeat steps.
    // With 8 and 4 and the timer at 0, the first comes on held step 11, then 15, 19. The test for
    // above 0 keeps a vheld of 0 from repeating with no key down.
    if (s.vheld >= 0 && (uheld >= s.vheld || dheld >= s.vheld) && (uheld > 0 || dheld > 0)) {
        scrolltimer += 1;
        if (scrolltimer >= scrollrepeat) {
            (down_h() ? md : mu) = true;
            scrolltimer = 0;
        }
    }
    if (s.hheld >= 0 && (lheld >= s.hheld || rheld >= s.hheld) && (lheld > 0 || rheld > 0)) {
        scrolltimer += 1;
        if (scrolltimer >= scrollrepeat) {
            (right_h() ? mr : ml) = true;
            scrolltimer = 0;
        }
    }
    double w = std::max(1.0, s.width), h = std::max(1.0, s.height);
    double& idx = s.coord;
    long iw = long(w);
    // Opposite presses cancel out. In a single column an option is at both edges, so left and
    // right go straight to the hedge rule.
    if (ml != mr) {
        bool left_edge = long(idx) % iw == 0 || iw == 1;
        bool right_edge = long(idx) % iw == iw - 1 || iw == 1;
        if (ml) {
            if (!left_edge)
                idx -= 1;
            else if (s.hedge == 1)
                idx += w - 1;
            else if (s.hedge == 2)
                turn_page(s, false, -1);
        } else {
            if (!right_edge)
                idx += 1;
            else if (s.hedge == 1)
                idx -= w - 1;
            else if (s.hedge == 2)
                turn_page(s, false, 1);
        }
    }
    // The edges are those of the shown page, hence scrollcurrent. With width 4, height 6 and
    // offset 24, options 44 and up are on the bottom row and those below 28 on the top row.
    if (mu != md) {
        if (md) {
            if (idx < w * (h - 1) + s.scrollcurrent)
                idx += w;
            else if (s.vedge == 1 && h >= 2)
                idx -= w * (h - 1);
            else if (s.vedge == 2)
                turn_page(s, true, 1);
        } else {
            if (idx >= w + s.scrollcurrent)
                idx -= w;
            else if (s.vedge == 1)
                idx += w * (h - 1);
            else if (s.vedge == 2)
                turn_page(s, true, -1);
        }
    }
    // Catches moves into the empty end of a short row: with width 4 and maximum 9, down from 7
    // gives 11 and settles on 9. The inner max keeps the range valid if maximum is below minimum.
    idx = std::clamp(idx, s.minimum, std::max(s.minimum, s.maximum));

    bool cancel = false;
    // Either buffer blocks both buttons. They start at 1, so the first running step ignores a
    // press left over from opening the menu; a value of 2 set here blocks the whole next step.
    if (button1_p() && buffer1 <= 0 && buffer2 <= 0) {
        CustomMenuOption& o = current(m);
        if (o.selectable == 1) {
            o.selected = 1;
            buffer1 = 2;
            if (o.effect == 0) {
                // With no sub-menu to go to, the option is still marked selected, but
                // confirm_moved stays 0.
                if (s.next >= 0 && s.next <= menuMax - 1 && s.next <= 3) {
                    menu = s.next;
                    confirm_moved = 1;
                }
            } else if (o.effect == 1)
                confirm_custom = 1;
            else if (o.effect == 2)
                cancel = true;
        }
    }
    // A confirm in this step has already raised buffer1, so pressing both buttons at once does not
    // also cancel.
    if (!cancel && button2_p() && buffer1 <= 0 && buffer2 <= 0) cancel = true;
    if (cancel) {
        cancel_press = 1;
        menu = s.previous;
        buffer2 = 2;
        if (menu < 0) {
            // Menu goes back to 0 so that it remains a valid index while the closing menu is
            // finished off.
            menu = 0;
            if (reminteract == interact::scene) global.interact = interact::free;
            quit_now = 1;
            buffer1 -= 1;
            buffer2 -= 1;
            instance_destroy();
            return;
        }
        // Unmarks the choice that led forward; otherwise it would still show as selected after a
        // different option is chosen here.
        current(int(menu)).selected = 0;
    }
    buffer1 -= 1;
    buffer2 -= 1;
}

void obj_custommenu::draw() {
    if (init == 0) return;
    double vx = camerax(), vy = cameray();
    int arrow = eng::sprite_find("spr_custommenu_arrow");
    double bob = std::round(std::sin(siner / 6)) * 2;
    for (int m = 0; m < int(menuMax) && m < 4; ++m) {
        CustomSubMenu& s = sub[size_t(m)];
        bool cur = m == int(menu);
        if (s.displaycondition == 1 && !cur) continue;
        if (s.displaycondition == 2 && menu < m) continue;
        // The range is inclusive and cut at maximum: offset 24 with pagesize 24 and maximum 40
        // shows 24 to 40.
        double first = s.minimum + s.scrollcurrent;
        double last = std::min(first + s.pagesize - 1, s.maximum);
        if (s.boxdraw == 1) {
            eng::layout_note_box("list menu box", s.boxx1, s.boxy1, s.boxx2, s.boxy2, 4);
            eng::draw_set_colour(0xFFFFFF);
            eng::draw_rectangle(s.boxx1, s.boxy1, s.boxx2, s.boxy2, false);
            eng::draw_set_colour(0x000000);
            eng::draw_rectangle(s.boxx1 + 4, s.boxy1 + 4, s.boxx2 - 4, s.boxy2 - 4, false);
            if (cur && arrow >= 0) {
                double cx = (s.boxx1 + s.boxx2) / 2, cy = (s.boxy1 + s.boxy2) / 2;
                // Vertical arrows show only where more options lie that way; the sideways pair has
                // no such test.
                if (s.vedge == 2) {
                    if (last < s.maximum)
                        eng::draw_sprite_ext(arrow, 0, cx, s.boxy2 + bob, 2, 2, 0, 0xFFFFFF, 1);
                    if (first > s.minimum)
                        eng::draw_sprite_ext(arrow, 0, cx, s.boxy1 - bob, 2, -2, 0, 0xFFFFFF, 1);
                }
                if (s.hedge == 2) {
                    eng::draw_sprite_ext(arrow, 0, s.boxx1 - bob, cy, 2, 2, 270, 0xFFFFFF, 1);
                    eng::draw_sprite_ext(arrow, 0, s.boxx2 + bob, cy, -2, 2, 270, 0xFFFFFF, 1);
                }
            }
        }
        scr_trel_set_draw_font(s.font);
        for (int j = 0; j < int(s.headeramount) && j < 3; ++j) {
            const CustomMenuHeader& hd = s.header[size_t(j)];
            if (hd.text == " ") continue;
            eng::draw_set_colour(eng::Color(long(hd.color)));
            draw_scaled(hd.x, hd.y, hd.text, hd.width, hd.height);
        }
        if (cur) {
            const CustomMenuOption& o = current(m);
            if (o.topcomment != " ") {
                eng::draw_set_colour(0x000000);
                eng::draw_rectangle(vx - 10, vy - 10, vx + 700, vy + 120, false);
                eng::draw_set_colour(0xFFFFFF);
                scr_trel_set_draw_font("mainbig");
                double tx = 20;
                if (display_buttons) {
                    bool en = is_english();
                    int a = int(scr_getbuttonsprite(global.input_g[4], false));
                    int b = int(scr_getbuttonsprite(global.input_g[5], false));
                    if (a >= 0) eng::draw_sprite_ext(a, 0, vx + 20, vy + 22, 2, 2, 0, 0xFFFFFF, 1);
                    if (b >= 0)
                        eng::draw_sprite_ext(b, 0, vx + (en ? 190 : 150), vy + 22, 2, 2, 0,
                                             0xFFFFFF, 1);
                    tx = en ? 18 : -18;
                }
                eng::draw_text(vx + tx, vy + 20, breaks(o.topcomment));
                // The top comment switched to its own font, so the sub-menu's is set again for the
                // options below.
                scr_trel_set_draw_font(s.font);
            }
        }
        int w = std::max(1, int(s.width));
        for (int k = int(first); k <= int(last) && k < custommenu_options; ++k) {
            if (k < 0) continue;
            CustomMenuOption& o = s.option[size_t(k)];
            // In the current sub-menu, being unselectable outranks the cursor's hover colour.
            // Elsewhere the colour tells the confirmed option from the rest.
            double col;
            if (cur)
                col = o.selectable != 1 ? s.unselectablecolor
                                        : (k == int(s.coord) ? s.hovercolor : s.textcolor);
            else
                col = o.selected == 1 ? s.selectedcolor : s.inactivecolor;
            // Counts from the first shown option, so each page starts at the grid's origin: with
            // first 24 and width 4, option 30 is place 6, column 2 of row 1.
            if (s.spacingoverride != 1) {
                int place = k - int(first);
                o.x = s.x + s.spacingx * (place % w);
                o.y = s.y + s.spacingy * (place / w);
            }
            // The offset moves the text but not the option's own position, which leaves room for
            // the heart at its left.
            double tx = o.x + s.textoffsetx, ty = o.y + s.textoffsety;
            eng::draw_set_colour(eng::Color(long(col)));
            draw_scaled(tx, ty, o.text, s.textxscale, s.textyscale);
            for (const CustomMenuComment& c : o.comment) {
                if (c.text == " ") continue;
                eng::draw_set_colour(eng::Color(long(c.color)));
                draw_scaled(tx + c.xoffset, ty + c.yoffset, c.text, c.width, c.height);
            }
        }
    }
    // Runs after the loop because that may have just moved the target. Each draw halves the
    // distance and snaps within 2 pixels: a gap of 100 closes on the sixth draw.
    const CustomMenuOption& target = current(int(menu));
    auto glide = [](double& v, double to) {
        v += (to - v) / 2;
        if (std::abs(to - v) <= 2) v = to;
    };
    glide(heartX, target.x);
    glide(heartY, target.y);
    if (menuSprite >= 0) eng::draw_sprite(int(menuSprite), 0, heartX, heartY + 8);
    eng::draw_set_colour(0xFFFFFF);
    siner += 1;
}
