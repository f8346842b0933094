/*
 * Runs three mansion rooms whose hidden passages open for good through story flags. Each create
 * reads the flags and either hides the covering tiles or puts up a solid block; when a switch's
 * text sets con to 1, the room's step raises the flag, hides the tiles and deletes the block. The
 * entrance hall also plays one arrival cutscene, where con leads from a trigger through a command
 * queue that writes con itself to report its end. The east wing moves a walking figure along two
 * paths, the second of them back and forth with a rest at both ends.
 */
#include "game/story/mansion/entrance.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/core/collision.h"
#include "engine/core/path.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/overworld/obj_mainchara.h"
#include "game/save/save_slot.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/mansion/mansion_kit.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_room_mansion_entrance) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_mansion_east_1f_e) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_mansion_east_1f_secret) { story_scene::fields(f); }

namespace {

// A negative id means the room has no layer of that name, and the call then does nothing.
void hide_layer(const char* name) {
    int l = eng::layer_get_id(name);
    if (l >= 0) eng::layer_set_visible(l, false);
}

// A bookcase stands in the doorway it blocks, as wide as the door and as solid as a wall.
double bookcase(double x, double y, double width) {
    auto* b = eng::instance_create<obj_npc_sign>(x, y);
    b->sprite_index = spr("spr_dw_mansion_bookcase");
    // Multiplying the scale by wanted size over present size gives the wanted size whatever the
    // sprite measures: one 32 wide asked to be 64 gets its scale doubled. The sprite must be set
    // before this, and the hitbox made after it, or they would work from the wrong size.
    b->image_xscale *= width / b->sprite_width();
    b->image_yscale *= 60 / b->sprite_height();
    b->setdepth = 0;
    b->depth = 899999;
    scr_create_hitbox_solid(*b);
    return b->id;
}

// The hacker's two walks along the corridor: in from the west door, then back and forth
// under the high switch he keeps pointing at.
int walk_path(std::initializer_list<std::pair<double, double>> points) {
    // The caller owns the new path. The east wing keeps its two in route and loop, and cleanup
    // deletes them.
    const int p = eng::path_add();
    for (const auto& [px, py] : points) eng::path_add_point(p, px, py);
    eng::path_set_kind(p, true);
    return p;
}
// hacker_start is both where the figure is created and the first point of his route, so he does
// not jump when the path starts.
constexpr double hacker_start = 150, hacker_speed = 2;

}  // namespace

// The pitch rises by a tenth with each use and stops at 3: the first use gives 1, the sixth (5
// earlier) 1.5, the twentieth (19 earlier) 2.9, and from 20 earlier uses on it stays 3.
double secret_switch_pitch(double earlier_uses) { return earlier_uses >= 20 ? 3 : 1 + earlier_uses / 10; }

// ---- The entrance hall ----

void obj_ch2_room_mansion_entrance::create() {
    // 5 is the resting state: step has no branch for it, so an ordinary visit plays no scene. Only
    // the alternate route below resets con to 0.
    con = 5;
    const bool sideb = flag(velflags::sidebprogress) == 7 && flag(velflags::sidebfailed) == 0;
    if (sideb) {
        // Both flags must go up before the checks further down, which then hide the secret tiles
        // and leave out the wall and the bookcases.
        set_flag(velflags::shortcutopen, 1);
        set_flag(velflags::mansionsecretseen, 1);
        weird = true;
        // The party is emptied and rebuilt in a fixed order, so members 2 and 3 follow in places 0
        // and 1 whoever was there before. The followers stand at the same two points to which
        // queue_arrival walks the actors at its end.
        scr_losechar();
        scr_getchar(2);
        scr_getchar(3);
        drop_followers();
        if (obj_mainchara* p = player()) setxy(*p, 440, 690);
        scr_makecaterpillar(434, 698, 2, 0);
        scr_makecaterpillar(438, 712, 3, 1);
        scr_fadein(30);
        con = 0;
    }
    if (flag(velflags::mansionsecretseen) == 1) hide_layer("TILES_Secret");
    else mansion::wall(839, 720, 4, 4);
    if (flag(velflags::shortcutopen) == 0) {
        // Right in front of the doors up to the 2F shortcut and the 3F, below the back wall.
        bookcase(616, 400, 64);
        // The second door has a further condition: from plot 160 on it stays clear even if the
        // shortcut is still shut.
        if (global.plot < 160) bookcase(737, 400, 44);
    }
    if (flag(velflags::freesample) == 0) {
        // The flag is raised before the save, so the state being saved already counts the
        // checkpoint as taken and a later arrival does not save again.
        set_flag(velflags::freesample, 1);
        scr_tempsave();
    }
}

void obj_ch2_room_mansion_entrance::step() {
    // State 0 lasts for a single step. It gives the player control and falls through to the
    // trigger test below, which can already succeed in the same step.
    if (con == 0) {
        global.interact = interact::free;
        con = 1;
    }
    obj_mainchara* p = player();
    if (con == 1 && p && eng::place_meeting<obj_triggervolume>(*p, p->x, p->y)) {
        take_control();
        begin_queue();
        cast_party();
        queue_arrival();
        // No branch matches -9999, so step stays idle while the queue plays. The last command of
        // queue_arrival sets con to 4 and wakes it.
        con = -9999;
    }
    // The closing commands are queued only once, because con moves straight on to 4.5, which then
    // waits for the queue to run out.
    if (con == 4) {
        c_pannable(0);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
        con = 4.5;
    }
    if (con == 4.5 && queue_done()) {
        // Passing global.plot itself keeps the story where it is. Moving sidebprogress from 7 to 8
        // makes the test in create fail from now on, so the scene plays once.
        hand_back(global.plot);
        set_flag(velflags::sidebprogress, 8);
        con = 5;
    }
}

void obj_ch2_room_mansion_entrance::queue_arrival() {
    // The id is taken here so that the last command can write con on this very object.
    const double me = id;
    c_pannable(1);
    c_pan(0, 320, 32);
    c_sel(1);
    c_walkdirect(202, 538, 32);
    c_sel(2);
    c_walkdirect(263, 542, 32);
    // One step more than the 32 of the pan and both walks, so all three have ended before anyone
    // turns.
    c_wait(33.0);
    c_sel(1);
    c_facing("u");
    c_sel(2);
    c_facing("u");
    c_wait(8.0);
    c_msgside("bottom");
    c_speaker("zunka");
    c_msgsetloc(0, "* Wait...^1 is this.../%", "obj_ch2_room_mansion_entrance_slash_Step_0_gml_1_0");
    c_talk_wait();
    c_sel(1);
    c_facing("r");
    c_wait(12.0);
    c_msgsetloc(0, "* Hey,^1 we've met this guy before!/%", "obj_ch2_room_mansion_entrance_slash_Step_0_gml_2_0");
    c_talk_wait();
    c_wait(4.0);
    c_facing("u");
    c_wait(8.0);
    // A page ending in a bare slash is followed by another; the one ending in slash and percent
    // closes the talk. Pages added in the middle must keep this pattern.
    c_msgsetloc(0, "* Why is there a statue of him?/", "obj_ch2_room_mansion_entrance_slash_Step_0_gml_3_0");
    c_facenext("akwen", "1");
    c_msgnextloc("* That's not a statue./", "obj_ch2_room_mansion_entrance_slash_Step_0_gml_3_1");
    c_facenext("zunka", "0");
    c_msgnextloc("* Huh?/%", "obj_ch2_room_mansion_entrance_slash_Step_0_gml_3_2");
    c_talk_wait();
    c_speaker("akwen");
    c_msgsetloc(0, "\\E1* Every dark fountain makes a world of its own./", "obj_ch2_scene20_slash_Step_0_gml_7_0");
    c_msgnextloc("* And the Shadeborn of a world are a reflection of it./", "obj_ch2_scene20_slash_Step_0_gml_7_1");
    c_msgnextloc("* Hoxby came from our world's fountain./", "obj_ch2_scene20_slash_Step_0_gml_7_2");
    c_msgnextloc("* He may not be able to live in this one./%", "obj_ch2_scene20_slash_Step_0_gml_7_3");
    c_talk_wait();
    c_wait(30.0);
    c_speaker("zunka");
    c_msgsetloc(0, "* Huh.../%", "obj_ch2_room_mansion_entrance_slash_Step_0_gml_4_0");
    c_talk_wait();
    c_wait(4.0);
    c_sel(1);
    c_facing("r");
    c_msgsetloc(0, "* So if we just bring him back to castle town.../%", "obj_ch2_room_mansion_entrance_slash_Step_0_gml_5_0");
    c_talk_wait();
    c_wait(8.0);
    c_facing("u");
    c_wait(8.0);
    c_msgsetloc(0, "* ... do we have to?/", "obj_ch2_room_mansion_entrance_slash_Step_0_gml_6_0");
    c_facenext("akwen", "2");
    c_msgnextloc("* Yes./", "obj_ch2_room_mansion_entrance_slash_Step_0_gml_6_1");
    c_facenext("zunka", "0");
    c_msgnextloc("* Eh,^1 fine./%", "obj_ch2_room_mansion_entrance_slash_Step_0_gml_6_2");
    c_talk_wait();
    c_wait(8.0);
    c_sel(1);
    c_walkdirect(434, 698, 28);
    c_sel(2);
    c_walkdirect(438, 712, 28);
    c_panobj(vr_actor, 28);
    c_wait(28.0);
    // The walks and the pan back to Vrell take 28 steps, as does the wait before this, so step
    // starts the clean-up with the actors in place.
    c_var_instance(me, "con", 4.0);
}

// ---- The east wing's first floor ----

void obj_ch2_room_mansion_east_1f_e::create() {
    con = 0;
    const bool recruited = flag(velflags::hackerrecruited) == 1;
    // With the corridor already open there is no block and no walk. The early return leaves
    // hacker, route and loop at their starting values, which walk_hacker and cleanup both pass
    // over.
    if (flag(velflags::hackerwig) == 1) {
        hide_layer("TILES_Secret");
        hide_layer("TILES_Secret_BG");
        if (recruited) {
            // Retired from the mainframe, he talks as a resident of the wing.
            auto* h = eng::instance_create<obj_npc_room>(1650, 215);
            h->sprite_index = spr("spr_npc_cursor_walk_left");
            h->image_speed = 0;
            scr_depth(*h);
        }
        return;
    }
    blocker = mansion::wall(950, 360, 4, 4);
    if (!recruited) return;
    double h = mansion::figure(hacker_start, 290, "spr_npc_cursor_walk_right", true);
    hacker = h;
    route = walk_path({{hacker_start, 290}, {420, 310}, {700, 280}, {900, 290}});
    // The loop begins at (900, 290), exactly where the route ends, so changing paths does not
    // shift him.
    loop = walk_path({{900, 290}, {1150, 270}, {1420, 290}});
    if (auto* n = inst(h)) {
        n->image_xscale = 2;
        n->image_yscale = 2;
        eng::path_start(*n, int(route), hacker_speed, 0, true);
        saved_speed = hacker_speed;
        // Starting from his own x keeps the first comparison in walk_hacker from reading as a move
        // to the left.
        last_x = n->x;
    }
}

void obj_ch2_room_mansion_east_1f_e::cleanup() {
    // Either path is still -1 when the walk was never set up, and is then skipped.
    for (double p : {route, loop})
        if (p >= 0 && eng::path_exists(int(p))) eng::path_delete(int(p));
}

void obj_ch2_room_mansion_east_1f_e::walk_hacker() {
    auto* h = inst(hacker);
    if (!h) return;
    scr_depth(*h);
    const bool busy = global.interact != interact::free || !no_box();
    if (busy) {
        // Only the first busy step stores the speed. A speed of 0 is not stored, since he may be
        // resting at an end of the loop and the direction in saved_speed would be lost.
        if (!held) {
            held = true;
            if (h->path_speed != 0) saved_speed = h->path_speed;
            h->path_speed = 0;
            h->image_index = 0;
        }
        h->image_speed = 0;
        return;
    }
    if (held) {
        held = false;
        // During a rest the speed stays 0, and the timer below sets him off. The timer does not
        // run while the player is busy, because of the return above.
        if (pause_timer <= 0) h->path_speed = saved_speed;
    }
    // The route counts as finished either when his position reaches 1 or when he is no longer on
    // that path.
    if (!first_route_done && (h->path_index != int(route) || h->path_position >= 1)) {
        first_route_done = true;
        // The loop starts at its west end, where he stands a while first.
        eng::path_start(*h, int(loop), 0, 3, true);
        pause_timer = 60;
        saved_speed = hacker_speed;
    }
    if (nopause_timer > 0) nopause_timer -= 1;
    if (first_route_done) {
        // A reversing path turns the speed round at either end.
        const bool turned = h->path_speed != 0 && (h->path_speed > 0) != (saved_speed > 0);
        if (h->path_speed != 0) saved_speed = h->path_speed;
        if (pause_timer > 0) {
            h->path_speed = 0;
            if (--pause_timer <= 0) {
                // The half of the path he stands in decides the way out: position 0 sends him off
                // at 2, position 1 at -2. Storing the new speed at once keeps the next step from
                // taking the departure for a turn.
                h->path_speed = h->path_position >= 0.5 ? -hacker_speed : hacker_speed;
                saved_speed = h->path_speed;
                h->image_index = 0;
                // For the next 15 steps a turn cannot start another rest, so he gets clear of the
                // end first.
                may_pause = false;
                nopause_timer = 15;
            }
        } else if (turned && may_pause) {
            // By the time the turn is noticed he may have moved off the end, so position, x and y
            // are set back to it exactly: 1 when now heading west, 0 when heading east.
            h->path_position = h->path_speed < 0 ? 1 : 0;
            h->x = eng::path_get_x(int(loop), h->path_position);
            h->y = eng::path_get_y(int(loop), h->path_position);
            pause_timer = 60;
            h->path_speed = 0;
        }
        if (nopause_timer <= 0 && !turned) may_pause = true;
    }
    const bool moving = h->path_speed != 0;
    // While he stands still x does not change, so the sprite he already wears decides which way he
    // faces.
    const bool leftward = h->x < last_x || (!moving && h->sprite_index == spr("spr_npc_cursor_walk_left"));
    last_x = h->x;
    h->image_speed = moving ? 0.25 : 0;
    // The two pointing ranges differ by direction: at x 1350 he points when heading left but just
    // walks when heading right.
    if (leftward)
        h->sprite_index = spr(h->x > 1318 && h->x < 1388 ? "spr_npc_cursor_point_left" : "spr_npc_cursor_walk_left");
    else
        h->sprite_index = spr(h->x > 1380 && h->x < 1450 ? "spr_npc_cursor_point_right" : "spr_npc_cursor_walk_right");
}

void obj_ch2_room_mansion_east_1f_e::step() {
    // The hidden switch's text sets con to 1 as it tells of something sliding open.
    if (con == 1) {
        // Moving to 2 makes the opening run once. The flag makes later visits take the open branch
        // in create, while the tiles and the block are dealt with here for the present visit.
        con = 2;
        set_flag(velflags::hackerwig, 1);
        hide_layer("TILES_Secret");
        hide_layer("TILES_Secret_BG");
        safe_delete(blocker);
    }
    walk_hacker();
}

// ---- The secret room ----

void obj_ch2_room_mansion_east_1f_secret::create() {
    con = 0;
    if (flag(velflags::mansionsecretseen) == 1) hide_layer("TILES_Secret");
    // Over the passage through the west wall, so the way out is only open once the switch is found.
    else blocker = mansion::wall(0, 320, 1, 2);
    // The door on into the east wing lands in that wing's secret corridor: while the corridor is
    // still closed (the late route opens the shortcut from the entrance first) there is no way on,
    // or the party would stand inside the corridor's block and walk out past it.
    if (flag(velflags::hackerwig) == 0)
        eng::with<obj_doorparent>([](obj_doorparent& d) {
            // The door is recognised by its starting position alone, so moving it in the room
            // means changing these numbers too.
            if (d.xstart == 260 && d.ystart == 420) d.instance_destroy();
        });
}

void obj_ch2_room_mansion_east_1f_secret::step() {
    // The room's switch sets con to 1 when it is first pressed.
    if (con == 1) {
        con = 2;
        // The entrance hall reads the same flag, so its own secret tiles and wall are gone on the
        // next visit there.
        set_flag(velflags::mansionsecretseen, 1);
        hide_layer("TILES_Secret");
        safe_delete(blocker);
    }
}
