/*
 * Edits a table of walks with the mouse, one row per step and one cell per actor in it. step()
 * changes the selected actor's cell in the current row, draw() previews that row and marks every
 * row, and commands() turns the finished rows into text for the clipboard. create() has to run
 * first, since step() and draw() index the table unchecked. The table holds step_max + 1 rows, and
 * the last one is still being edited.
 */
#include "game/devtools/cutscene_maker.h"

#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/draw.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/motion.h"
#include "game/screen/scene_calls.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/util/geometry.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_cutscene_maker) {}

namespace {
bool pressed(int vk) { return eng::keyboard_check_pressed(vk); }
std::string num(double v) {
    const double r = std::round(v);
    // A whole value prints without decimals: 30 gives "30", while 2.5 gives "2.500000".
    return r == v ? std::to_string(static_cast<long long>(r)) : std::to_string(v);
}
}  // namespace

void obj_cutscene_maker::create() {
    cells.assign(1, {});
    const int zunka_down = spr("spr_zunka_walk_down_dw");
    const double cx = camerax() + camerawidth() / 2, cy = cameray() + cameraheight() / 2;
    for (int i = 0; i < actors; ++i) {
        cutscene_maker_cell& c = cell(0, i);
        c.startx = c.endx = cx;
        c.starty = c.endy = cy;
        c.visible = i == 0;
        c.endsprite = zunka_down;
        actor_name[size_t(i)] = "zu";
    }
    step_max = step_current = actor_selected = make_effect_timer = 0;
}

std::string obj_cutscene_maker::commands() const {
    std::string out;
    // The row at step_max is still open and stays out: with step_max at 2, rows 0 and 1 are
    // written, and before the first N the result is empty.
    for (int j = 0; j < int(step_max); ++j)
        for (int i = 0; i < actors; ++i) {
            const cutscene_maker_cell& c = cells[size_t(j)][size_t(i)];
            // Equal start and end mean no walk, which is how untouched actors stay out of the
            // text.
            if (c.startx == c.endx && c.starty == c.endy) continue;
            const std::string& who = actor_name[size_t(i)];
            out += "c_sel(\"" + who + "\")#";
            out += "c_walk(\"" + who + "\",\"" + c.cardinal + "\"," + num(c.cardinal_speed) + "," +
                   num(c.time) + ")#";
        }
    return out;
}

void obj_cutscene_maker::step() {
    const int cur = int(step_current), sel = int(actor_selected);
    cutscene_maker_cell& me = cell(cur, sel);
    double hx = eng::mouse_x(), hy = eng::mouse_y();
    const std::string dir =
        scr_get_cardinal_direction(eng::point_direction(me.startx, me.starty, hx, hy));
    // The walk keeps to one axis: from a start of (100, 200) with the mouse at (180, 210) and the
    // direction "r", the target becomes (180, 200).
    if (dir == "d" || dir == "u") hx = me.startx;
    else hy = me.starty;
    me.cardinal = dir;
    // Snaps to a grid of 20, so 333 becomes 340.
    hover_x = std::round(hx / 20) * 20;
    hover_y = std::round(hy / 20) * 20;
    if (eng::mouse_check_button_pressed(1)) {
        me.endx = hover_x;
        me.endy = hover_y;
    }
    if (pressed(eng::vk_a + ('M' - 'A'))) {
        me.startx = eng::mouse_x();
        me.starty = eng::mouse_y();
    }
    // `me` was taken above, so a new selection counts from the next step().
    if (pressed(eng::vk_0 + 1) && actor_selected > 0) actor_selected -= 1;
    if (pressed(eng::vk_0 + 2) && actor_selected < 8) actor_selected += 1;
    if (pressed(eng::vk_a + ('N' - 'A'))) {
        // The new row is a copy of the last one with each start moved to the old end, so the walks
        // join up and sprites and visibility carry over.
        std::array<cutscene_maker_cell, actors> next = cells.back();
        for (cutscene_maker_cell& c : next) {
            c.startx = c.endx;
            c.starty = c.endy;
            c.time = 30;
        }
        // Growing the vector can move its rows, so `me` must not be used after this.
        cells.push_back(next);
        step_max += 1;
        step_current = step_max;
    }
    if (pressed(eng::vk_space)) {
        written = commands();
        eng::platform_set_clipboard(written);
    }
}

void obj_cutscene_maker::draw() {
    const int cur = int(step_current);
    make_effect_timer += 1;
    // Every tenth draw sends out a new set of ghosts. scr_doom() gets ten more than the walk's
    // time, 40 for a walk of 30.
    if (make_effect_timer >= 10) {
        for (int i = 0; i < actors; ++i) {
            const cutscene_maker_cell& c = cell(cur, i);
            if (!c.visible || (c.startx == c.endx && c.starty == c.endy)) continue;
            auto* ghost = eng::world().create<obj_actor>(c.startx, c.starty);
            ghost->sprite_index = c.endsprite;
            ghost->image_alpha = 0.5;
            scr_doom(*ghost, c.time + 10);
            scr_move_to_point_over_time(*ghost, c.endx, c.endy, c.time);
        }
        make_effect_timer = 0;
    }
    const double scale = global.darkzone != 0 ? 2 : 1;
    for (int i = 0; i < actors; ++i) {
        const cutscene_maker_cell& c = cell(cur, i);
        if (!c.visible) continue;
        eng::draw_sprite_ext(c.endsprite, 0, c.startx, c.starty, scale, scale, 0, eng::c_white, 1);
        eng::draw_sprite_ext(c.endsprite, 0, hover_x, hover_y, scale, scale, 0, eng::c_white, 1);
        eng::draw_sprite(eng::sprite_find("spr_pie"), 0, eng::mouse_x(), eng::mouse_y());
        eng::draw_set_colour(eng::c_yellow);
        eng::draw_line(c.startx, c.starty, c.endx, c.endy);
        eng::draw_set_colour(eng::c_fuchsia);
        eng::draw_ellipse(c.startx - 10, c.starty - 5, c.startx + 10, c.starty + 5, false);
        eng::draw_set_colour(eng::c_aqua);
        eng::draw_ellipse(c.endx - 10, c.endy - 5, c.endx + 10, c.endy + 5, false);
    }
    scr_trel_set_draw_font("main");
    // Unlike commands(), this includes the open row, hence `<=`.
    for (int j = 0; j <= int(step_max); ++j)
        for (int i = 0; i < actors; ++i) {
            const cutscene_maker_cell& c = cell(j, i);
            if (!c.visible) continue;
            eng::draw_sprite_ext(c.endsprite, 0, c.startx, c.starty, scale, scale, 0, eng::c_fuchsia, 0.5);
            eng::draw_set_colour(eng::c_red);
            eng::draw_text(c.endx, c.endy,
                           stringsetsubloc("actor, ~1  step:~2", i, j, "obj_cutscene_maker_slash_Draw_0_gml_0_0"));
        }
    eng::draw_set_colour(eng::c_white);
}
