/*
 * Furnishes castle town places such as the cafe, the bakery, the cliff and the great door, and
 * runs their small scenes. Each create() places markers, residents and zones according to the plot
 * number and recruit flags, which it reads once, so a later change does not alter what already
 * stands there. The step() methods watch counters such as con and howl_con, wait for text to
 * finish, then play a sound or move someone. Those counters get their starting values before any
 * early return, because step() relies on them even when little was placed.
 */
#include "game/content/npc/castletown_objects.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/core/path.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/items/items.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/save/save_load.h"
#include "game/state/globals.h"
#include "game/text/obj_writer.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_npc_castle_cafe) {}
VEL_REGISTER(obj_npc_castle_bakery) {}
VEL_REGISTER(obj_npc_castle_cliff) {}
VEL_REGISTER(obj_npc_castle_door) {}
VEL_REGISTER(obj_npc_castle_front) {}
VEL_REGISTER(obj_npc_castle_pillar) {}

using npc::flag;
using npc::spr;
using namespace velflags;

namespace {
// Exactly 1 counts; any other flag value reads as not recruited.
bool recruited(int f) { return flag(f) == 1; }

// A resident made here takes its look after its own creation has run.
obj_npc_room* resident(double x, double y, const char* sprite, bool mirrored = false,
                       bool depth_by_y = false) {
    auto* n = eng::instance_create<obj_npc_room>(x, y);
    n->sprite_index = spr(sprite);
    if (mirrored) n->image_xscale = -2;
    // Comes after the sprite and scale are set, so the depth is worked out for the final look.
    if (depth_by_y) scr_depth(*n);
    return n;
}

obj_readable_room1* counter_zone(double x, double y) {
    auto* z = eng::instance_create<obj_readable_room1>(x, y);
    z->image_xscale = 3;
    z->image_yscale = 2;
    return z;
}

// A slot that holds no number reads as 0, the same as an event that has not happened.
double tempflag(int i) {
    const eng::Value& v = global.tempflag[size_t(i)];
    return v.is_number() ? v.num() : 0;
}
}  // namespace

int path_great_door() {
    // Built on first use and shared by all walkers. It is built again if the engine no longer
    // knows the stored path.
    static int p = -1;
    if (p >= 0 && eng::path_exists(p)) return p;
    p = eng::path_add();
    // A loop in front of the door, from where the walkers start.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {160.0, -40.0}, {320.0, 0.0}, {320.0, 80.0},
                        {160.0, 120.0}, {0.0, 80.0}})
        eng::path_add_point(p, x, y);
    // Joins the last point (0, 80) back to (0, 0), completing the loop.
    eng::path_set_closed(p, true);
    return p;
}

// ---- The cafe ----
void obj_npc_castle_cafe::create() {
    if (auto* m = scr_dark_marker(44, 82, spr("spr_castle_cafe_jukebox"))) scr_depth(*m);
    for (auto [tx, ty] : {std::pair{42.0, 230.0}, {260.0, 230.0}, {140.0, 325.0}}) {
        if (auto* m = scr_dark_marker(tx, ty, spr("spr_castle_cafe_table"))) scr_depth(*m);
        // The marker is just a picture, so a separate solid blocks the way: the table at (42, 230)
        // gets one at (50, 240).
        auto* b = eng::instance_create<obj_soliddark>(tx + 8, ty + 10);
        b->image_xscale = 1.9;
        b->image_yscale = 1.3;
    }
    scr_dark_marker_depth(365, 110, 98000, spr("spr_castle_cafe_counter"));
    // Idle value; step() reacts to 1 and then drops the counter to 0.
    zm_con = -1;
    t_con = -1;
    // The bakery places the same chef from plot 200 on, so both limits must change together.
    if (global.plot < 200) {
        resident(405, 70, "spr_topchef");
        return;
    }
    resident(418, 62, "spr_npc_tuxlet_cafe", false, true);
    if (recruited(recruit_tuxlet)) resident(517, 187, "spr_npc_tuxlet_down", false, true);
    // The manager needs the Zinkat recruited too, while the Zinkat below can appear alone.
    if (recruited(recruit_zinkat_manager) && recruited(recruit_zinkat))
        resident(237, 23, "spr_npc_zinkatmanager", true);
    if (recruited(recruit_zinkat)) resident(255, 63, "spr_zinkat_idle");
}

void obj_npc_castle_cafe::step() {
    // The resident's sound comes once its words are out, not while they type.
    const bool typing = eng::exists<obj_writer>();
    if (zm_con == 1 && !typing) {
        // Cleared before the sound so that it plays once, not every frame.
        zm_con = 0;
        ow::sound("snd_cafe_meow");
    }
    if (t_con == 1 && !typing) {
        t_con = 0;
        ow::sound("snd_cafe_purr");
    }
}

// ---- The bakery ----
void obj_npc_castle_bakery::create() {
    ow::create_named("obj_npc_hammerguy", 352, 115);
    counter_zone(370, 205);
    resident(355, 155, "spr_hoxby_lt_mustache", true);
    counter_zone(285, 205);
    if (global.plot >= 200) resident(215, 240, "spr_topchef");
}

// ---- The west cliff ----
void obj_npc_castle_cliff::create() {
    con = -1;
    sfx = false;
    siner0 = siner_amplitude0 = siner1 = 0;
    siner_amplitude1 = 5;
    sinerx = sinery = 0;
    // Means no glint; a real instance id replaces it below.
    shine = -4;
    remove_shine = false;
    if (global.plot < 10) return;
    const bool holds_prize = scr_armorcheck_equipped_party(7) > 0 ||
                             scr_armorcheck_inventory(*this, 7) > 0 ||
                             scr_weaponcheck_inventory(*this, 7) > 0 || global.charweapon[2] == 7;
    // The mark is set with the check, so later visits skip it while the mark stands. The reward is
    // read afterwards and so reflects anything the check changed.
    if (!holds_prize && tempflag(tempflags::cliffshine) == 0) {
        global.tempflag[tempflags::cliffshine] = 1;
        scr_hexrin_check();
    }
    const double reward = tempflag(tempflags::jesterreward);
    // Needs reward 1 or 2. From plot 200 on, salesman progress must also be at least 9: at plot
    // 200, progress 8 hides the glint and 9 shows it.
    const bool glint = (reward == 1 || reward == 2) &&
                       !(global.plot >= 200 && flag(salesmanprogress) < 9);
    obj_marker* hole = scr_dark_marker(281, 200, spr("spr_castle_cliff_hole"));
    if (hole) scr_depth(*hole);
    if (glint) {
        obj_marker* g = scr_dark_marker_animated(320, 235, spr("spr_castle_cliff_glint"), 0.1);
        if (g) {
            // A lower depth draws in front, so the glint lies over the hole.
            g->depth = (hole ? hole->depth : g->depth) - 10;
            shine = g->id;
        }
    }
}

void obj_npc_castle_cliff::step() {
    if (con == 1 && !d_ex()) {
        obj_npc_room* member = nullptr;
        eng::with<obj_npc_room>([&](obj_npc_room& n) {
            // Keeps the first match; further ones stay where they are.
            if (!member && npc::looks(n, "spr_npc_mrsociety")) member = &n;
        });
        if (member) {
            if (!sfx) {
                ow::sound("snd_wing");
                sfx = true;
            }
            // The sideways swing widens every frame because its amplitude keeps growing.
            siner_amplitude0 += 0.2;
            siner0 += 0.2;
            sinerx = std::sin(siner0) * siner_amplitude0;
            siner1 += 0.2;
            sinery = -siner_amplitude1 * std::cos(siner1);
            member->x += sinerx;
            // The wave runs from -5 to 5, so with the extra -6 each frame moves between 1 and 11
            // pixels up, never down.
            member->y += sinery - 6;
            // Any value but 1 ends the flight.
            if (member->y <= -100) con = 99;
        }
    }
    if (remove_shine) {
        remove_shine = false;
        if (eng::Instance* g = eng::get<eng::Instance>(int(shine))) g->instance_destroy();
        shine = -4;
    }
}

// ---- The great east door ----
void obj_npc_castle_door::create() {
    howl_con = 0;
    if (flag(headobject) >= 1) {
        if (recruited(recruit_zinkat_manager))
            resident(115, 185, "spr_blockguy_pants4");
        else
            resident(115, 205, "spr_blockguy_pants3");
    }
    if (global.plot < 200) return;
    bool walking = false;
    auto walker = [&](double x, double y, const char* sprite, double from) {
        auto* z = eng::instance_create<obj_readable_room1>(x, y);
        // Also marks the zone as a walker, since step() skips invisible ones.
        z->visible = true;
        z->image_xscale = 2;
        z->image_yscale = 2;
        z->sprite_index = spr(sprite);
        eng::path_start(*z, path_great_door(), 2, 1, false);
        // Set after the path starts, which would otherwise put it back at the beginning. Positions
        // 0, 0.2 and 0.4 spread the animals along the loop.
        z->path_position = from;
        walking = true;
    };
    // With their manager recruited the lost animals live in the cafe.
    if (!recruited(recruit_zinkat_manager)) {
        if (recruited(recruit_zinkat)) walker(280, 370, "spr_zinkat_idle_overworld", 0);
        if (recruited(recruit_nibbet)) walker(290, 320, "spr_nibbet_idle", 0.2);
        if (recruited(recruit_clikkit)) walker(300, 260, "spr_npc_clikkit", 0.4);
    }
    // The car takes the loop only when no animal does.
    if (!walking && flag(carcrashes) < 3 && flag(carride) == 1)
        walker(280, 330, "spr_traffic_car_side_legs_small_left", 0);
}

void obj_npc_castle_door::step() {
    const auto* player = eng::find<obj_mainchara>();
    const int zinkat = spr("spr_zinkat_idle_overworld");
    eng::with<obj_readable_room1>([&](obj_readable_room1& z) {
        if (!z.visible) return;
        z.image_speed = 0.25;
        // Heading along the path, from the last frame's move.
        if (z.x != z.xprevious || z.y != z.yprevious) {
            // Angles run counterclockwise from the right. The first stretch heads about 14
            // degrees, giving -2; the way back, about 194, gives 2. Steep moves, such as 270
            // straight down, keep the previous facing.
            const double d = eng::point_direction(z.xprevious, z.yprevious, z.x, z.y);
            if (d >= 136 && d <= 225) z.image_xscale = 2;
            if (d >= 306 || d <= 45) z.image_xscale = -2;
        }
        // The Zinkat is layered against the player instead: in front below y 350, otherwise
        // behind. Without a player it uses the ordinary depth.
        if (z.sprite_index == zinkat && player)
            z.depth = player->depth + (z.y > 350 ? -100 : 100);
        else
            scr_depth(z);
    });
    if (howl_con == 1 && !d_ex()) {
        howl_con = 0;
        ow::sound("snd_wolf_howl");
    }
}
