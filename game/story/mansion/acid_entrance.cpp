/*
 * Sets up the landing place of the swan boat in one of three ways and plays the arrival scene.
 * With the handslever flag at 0 and plot below 140 the party drifts in by boat, step() plays a
 * short talk, and plot becomes 140. With the flag at 0 and plot at 140 or more, the boat is
 * already moored and the bank closed. With the flag set, the boat waits further right between two
 * side solids, which step() removes when remove_collider is raised.
 */
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/story/mansion/acid_boat.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/mansion/acid_scenes.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene21_puzzle_entrance) { story_scene::fields(f); }

namespace {
obj_soliddark* bank_solid(double x, double y, double xscale) {
    auto* s = eng::instance_create<obj_soliddark>(x, y);
    s->image_xscale = xscale;
    s->visible = false;
    return s;
}
obj_npc_sign* invisible_sign(double x, double y, double xscale) {
    auto* s = eng::instance_create<obj_npc_sign>(x, y);
    s->visible = false;
    s->image_xscale = xscale;
    return s;
}
}  // namespace

// Party arriving by boat (below 140) or on foot from the bridges.
void obj_ch2_scene21_puzzle_entrance::create() {
    if (!in_chapter()) {
        instance_destroy();
        return;
    }
    eng::with<obj_doorB>([](obj_doorB& d) { d.instance_destroy(); });
    eng::Instance* boat = acid::make_boat(0, 240);
    acid::set(*boat, "pause_y_move", 1);
    acid::set(*boat, "pause_auto_talk", 1);
    swanboat = boat->id;
    if (flag(velflags::handslever) == 0) {
        const bool arriving = global.plot < 140;
        if (arriving) {
            // The party is emptied before character 3 joins, so whoever came along before, the
            // scene starts with just Vrell and Akwen.
            scr_losechar();
            drop_followers();
            scr_getchar(3);
            if (obj_mainchara* p = player()) {
                // Out of view on the left, with the follower 40 pixels further back.
                p->x = -100;
                if (auto* a = scr_makecaterpillar(p->x - 40, p->y, 3, 0)) (void)a;
            }
        }
        boat->x = arriving ? -200 : 140;
        acid::set(*boat, "con", arriving ? 1 : 0);
        scr_depth(*boat);
        auto* hand = eng::instance_create<obj_npc_sign>(285, 185);
        hand->sprite_index = spr("spr_dw_mansion_hand");
        hand->image_xscale = hand->image_yscale = 2;
        // Taken from the boat's depth, so scr_depth must have run on the boat first. 100 more puts
        // the hand behind it.
        hand->depth = boat->depth + 100;
        queenhand = hand->id;
        // On arrival the bank stays open until the scene is over; step() closes it then.
        if (!arriving) close_bank();
        con = arriving ? -1 : 99;
        return;
    }
    boat->x = 235;
    scr_depth(*boat);
    invisible_sign(boat->x + 20, 320, 6);
    left_collider = bank_solid(200, 320, 2)->id;
    right_collider = bank_solid(360, 320, 2)->id;
    con = 99;
}

// Shuts the bank with one long solid and puts a sign where the boat actually stopped. A boat at
// (140, 240) gives a sign at (190, 320), level with the solid.
void obj_ch2_scene21_puzzle_entrance::close_bank() {
    bottom_collider = bank_solid(200, 320, 6)->id;
    if (auto* b = inst(swanboat)) invisible_sign(b->x + 50, b->y + 80, 4);
}

void obj_ch2_scene21_puzzle_entrance::step() {
    eng::Instance* boat = acid::boat(swanboat);
    if (global.plot < 140 && boat) {
        if (con == -1 && boat->x >= 40) global.facing = 1;
        // The boat starts at -200 and drifts right; 136 is just short of the 140 where it is
        // placed on later visits.
        if (con == -1 && boat->x >= 136) {
            con = 1;
            global.interact = interact::scene;
            // Stops the boat before the queue is built, so the actors are cast from a party that
            // has come to rest.
            acid::set(*boat, "pause_x_move", 1);
            boat->sprite_index = spr("spr_swanboat_squish");
            snd_play_name("snd_squeaky");
            acid::set(*boat, "con", 99);
            acid::set(*boat, "active", 0);
            begin_queue();
            cast_party();
            con = 2;
            c_wait(60.0);
            c_sel(0);
            c_facing("l");
            queue_line("akwen", "\\EJ* Something's blocking the way!/%", "obj_ch2_scene21_puzzle_entrance_slash_Step_0_gml_block");
            c_sel(0);
            c_walk("u", 4, 16);
            // One frame after the 16-frame walk ends. The wait of 8 that follows lets the second
            // actor set off when the first is halfway.
            c_delayfacing(17, "r");
            c_wait(8.0);
            c_sel(1);
            c_walk_wait("r", 4, 8);
            c_walk_wait("u", 4, 6);
            c_facing("r");
            c_wait(5.0);
            queue_line("akwen", "\\E3* Maybe we can find a way to get rid of it./%", "obj_ch2_scene21_puzzle_entrance_slash_Step_0_gml_rid");
            c_wait(15.0);
            c_actortovrell();
            c_actortocaterpillar();
            c_terminatekillactors();
        }
        // Plot goes up to 140 here, which closes this whole block and makes the next entry take
        // the moored setup.
        if (con == 2 && queue_done()) {
            con = 99;
            if (obj_mainchara* p = player()) p->fun = 0;
            eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
                c.follow = 1;
                c.fun = 0;
            });
            global.interact = interact::free;
            global.facing = 0;
            close_bank();
            global.plot = 140;
        }
    }
    // A one-time request, cleared as it is served. It sits outside the plot check, so it works
    // with the boat moored for good.
    if (remove_collider) {
        global.facing = 1;
        remove_collider = false;
        safe_delete(left_collider);
        safe_delete(right_collider);
    }
}
