/*
 * Fills in the plain fields of a sub-menu, its headers and its option comments, so that pages can
 * share one layout; nothing is drawn here. The confirmation is built from the same helpers, while
 * the cafe reset works on live instances instead.
 */
#include "game/menus/page_kit.h"

#include "engine/core/world.h"
#include "game/core/view.h"
#include "game/text/msg.h"

namespace page {

void grid(CustomSubMenu& s, double w, double h, double pagesize, double scrolladd, double last,
          double vedge, double hedge) {
    s.width = w;
    s.height = h;
    s.pagesize = pagesize;
    s.scrolladd = scrolladd;
    s.minimum = 0;
    // An empty list may pass -1 as its last index; the maximum then stays at 0.
    s.maximum = last < 0 ? 0 : last;
    s.vedge = vedge;
    s.hedge = hedge;
    // Scroll and cursor go back to the start, so calling this again for an open list loses the
    // player's place.
    s.scrollcurrent = 0;
    s.coord = 0;
}

void place(CustomSubMenu& s, double x, double y, double spacingx, double spacingy) {
    s.x = x;
    s.y = y;
    s.spacingx = spacingx;
    s.spacingy = spacingy;
}

void frame(CustomSubMenu& s, double x1, double y1, double x2, double y2) {
    s.boxdraw = 1;
    s.boxx1 = x1;
    s.boxy1 = y1;
    s.boxx2 = x2;
    s.boxy2 = y2;
}

void header(CustomSubMenu& s, int j, const std::string& text, double x, double y, double colour) {
    CustomMenuHeader& h = s.header[size_t(j)];
    h.text = text;
    h.x = x;
    h.y = y;
    h.color = colour;
    h.height = 1;
}

void comment(CustomMenuOption& o, int j, const std::string& text, double xoff, double yoff,
             double width, double colour) {
    CustomMenuComment& c = o.comment[size_t(j)];
    c.text = text;
    c.xoffset = xoff;
    c.yoffset = yoff;
    c.width = width;
    c.color = colour;
}

void confirm_box(obj_custommenu& m, CustomSubMenu& s, const std::string& question) {
    // The positions are fixed from the camera at this moment, so the box doesn't follow a camera
    // that moves later.
    const double vx = camerax(), vy = cameray();
    grid(s, 2, 1, 2, 0, 1, 0, 1);
    place(s, vx + 350, vy + 400, 100, 40);
    frame(s, vx - 10, vy + 375, vx + 650, vy + 490);
    s.headeramount = 1;
    header(s, 0, question, vx + 60, vy + 400, 0xFFFFFF);
    s.option[0].text = stringsetloc("Yes", "obj_fusionmenu_yes");
    s.option[0].effect = 1;
    s.option[1].text = stringsetloc("No", "obj_fusionmenu_no");
    s.option[1].effect = 2;
    s.option[0].selectable = s.option[1].selectable = 1;
    (void)m;
}

void reset_cafe_seats() {
    // The type is looked up by name, and without it there is nothing to reset.
    eng::TypeInfo* t = eng::type_find("obj_npc_cafe");
    if (!t) return;
    for (eng::Instance* c : eng::world().snapshot(t)) {
        c->set_var("mode", 0);
        c->set_var("fsiner", 0);
        c->set_var("_sprite", c->field("remsprite"));
    }
}

}  // namespace page
