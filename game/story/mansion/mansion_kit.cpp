/*
 * Builds simple props for the mansion's scenes and returns instance ids, so a scene can keep one
 * across frames and look it up again with inst before each use. Two functions then work on such
 * ids: one swaps waiting figures for cutscene actors, the other shows them again and frees the
 * player.
 */
#include "game/story/mansion/mansion_kit.h"

#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/state/globals.h"
#include "game/story/scene_frame.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace mansion {

double figure(double x, double y, const char* sprite, bool follow_depth) {
    auto* s = eng::instance_create<obj_npc_sign>(x, y);
    s->sprite_index = spr(sprite);
    s->image_speed = 0;
    s->setdepth = follow_depth ? 1 : 0;
    scr_depth(*s);
    return s->id;
}

void figure_depth(double id) {
    // An id whose instance is gone is skipped, so a scene can keep calling this every frame.
    if (auto* s = inst(id)) scr_depth(*s);
}

double wall(double x, double y, double xs, double ys) {
    auto* w = eng::instance_create<obj_soliddark>(x, y);
    w->image_xscale = xs;
    w->image_yscale = ys;
    w->visible = false;
    return w->id;
}

double black_cover(double alpha) {
    obj_marker* c = scr_marker(-10, -10, spr("spr_pxwhite"));
    c->image_xscale = c->image_yscale = 999;
    c->image_blend = eng::c_black;
    c->image_alpha = alpha;
    c->depth = 100;
    return c->id;
}

double still(double x, double y, const char* sprite, double depth) {
    obj_marker* m = scr_dark_marker(x, y, spr(sprite));
    if (!m) return eng::noone;
    m->image_speed = 0;
    if (depth < 0) scr_depth(*m);
    else m->depth = depth;
    return m->id;
}

void figures_to_actors(double& zunka_figure, double& ulwick_figure, const char* zunka_sprite,
                       const char* ulwick_sprite, double zx, double zy, double ux, double uy) {
    // A live figure's position replaces the fallback arguments, so it has to be read before the
    // deletes below.
    if (auto* z = inst(zunka_figure)) zx = z->x, zy = z->y;
    if (auto* u = inst(ulwick_figure)) ux = u->x, uy = u->y;
    actor(0, zx, zy, "zunka", zunka_sprite)->auto_walk = 0;
    actor(1, ux, uy, "ulwick", ulwick_sprite);
    safe_delete(zunka_figure);
    safe_delete(ulwick_figure);
    // The ids are the caller's own variables, passed by reference; clearing them leaves no stale
    // id behind.
    zunka_figure = ulwick_figure = eng::noone;
}

void show_figures(double zunka_figure, double ulwick_figure) {
    if (auto* z = inst(zunka_figure)) z->visible = true;
    if (auto* u = inst(ulwick_figure)) u->visible = true;
    global.interact = interact::free;
}

}  // namespace mansion
