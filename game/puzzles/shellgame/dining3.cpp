/*
 * Runs the dining room's platter search and the ride that ends it as two state machines in one
 * controller: con steps the search, dogcon the dog table's reveal and ride. Search, reveal and
 * ride run in that order in a step, the search only while dogcon is 0, so a found table halts it.
 * Lids report through hooks set in create, which feed checkCount; at three the floor is cleared
 * and laid again, and an idle table may then replace a platter out of view. That table's user
 * event starts a queued scene, after which a controlled table takes its place. Its crash through
 * the doorway sets dining3done, from which create builds the finished room.
 */
#include "game/puzzles/shellgame/dining3.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/diag.h"
#include "engine/base/random.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/fx/screens.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/obj_mainchara.h"
#include "game/cutscene/scenes.h"
#include "game/puzzles/shellgame/dogtable.h"
#include "game/puzzles/shellgame/saucer.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_controller_dining3) {}
// Overlapping a lid calls on_lid, which decides from the controller's dogcon whether the lid is
// knocked away.
VEL_REGISTER(obj_dogtable_idle) { f.collision<obj_saucer>(&obj_dogtable_idle::on_lid); }

namespace {

void show_layer(const char* name, bool on) {
    int l = eng::layer_get_id(name);
    // A layer name the room does not have gives a negative id and is passed over, so callers need
    // no check of their own.
    if (l >= 0) eng::layer_set_visible(l, on);
}

// Finds the readable whose extflag is the string "event". The type is tested before the text is
// read. The result is null when there is none, and the last match wins if there are several.
obj_readable_room1* locked_door() {
    obj_readable_room1* d = nullptr;
    eng::with<obj_readable_room1>([&](obj_readable_room1& r) {
        if (r.extflag.is_string() && r.extflag.str() == "event") d = &r;
    });
    return d;
}

void say(const char* who) { scr_speaker(who); }

// One line of `who` in a box at the top, outside any scene.
void cry(const char* who, const char* text, const char* key) {
    // The speaker is set before the text. The call returns at once, so callers move to a stage
    // that waits for no_box() before it goes on.
    say(who);
    msgsetloc(0, text, key);
    open_box(0);
}

// A straight move of one field of `who` from `from` to `to` over `frames`.
void tween(double who, const char* field, double from, double to, double frames) {
    scr_lerpvar_instance(who, field, eng::Value(from), to, frames);
}

bool in_view(const eng::Instance& i) {
    // Overlap of the bounding box with the 640 by 480 view. A box that merely touches an edge
    // counts as in view, so a swap made when this is false cannot be seen.
    return i.bbox_right() >= camerax() && i.bbox_left() <= camerax() + 640 && i.bbox_bottom() >= cameray() &&
           i.bbox_top() <= cameray() + 480;
}

}  // namespace

const std::vector<std::pair<double, double>>& obj_controller_dining3::places() {
    // Built once, on the first call, and shared by the shadows, the spawners and the dog table's
    // spots. The first grid gives 5 rows of 7 less 3, that is 32 places; the second, set half a
    // cell off, gives 4 rows of 6, or 24: 56 in all.
    static const std::vector<std::pair<double, double>> p = [] {
        std::vector<std::pair<double, double>> v;
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 7; ++i) {
                double x = 109 + 160 * i, y = 240 + 240 * j;
                // Leaves out the middle three columns of the top row (i = 2, 3, 4). The values are
                // whole numbers, so comparing doubles with == is exact here.
                if (j == 0 && (x == 429 || x == 589 || x == 749)) continue;
                v.push_back({x, y});
            }
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 6; ++i) v.push_back({189 + 160.0 * i, 360 + 240.0 * j});
        return v;
    }();
    return p;
}

void obj_controller_dining3::create() {
    show_layer("TILES_Doorway", false);
    show_layer("TILES_BlockedEntrance", false);
    const double at[2] = {146, 780};
    for (int i = 0; i < 2; ++i) {
        obj_marker* f = scr_dark_marker(at[i], 40, spr("spr_dw_mansion_monitor_frame"));
        scr_depth(*f);
        auto* q = eng::instance_create<obj_queenmonitor>(at[i] + 175, 40 + 60);
        // A higher depth is drawn further back, so the queen's picture lies behind the frame
        // around it.
        q->depth = f->depth + 100;
        (i == 0 ? queen_monitor : queen_monitor2) = q->id;
    }
    // Across the mouth of the doorway: the feet stop on the floor in front of the locked door,
    // where the search still reaches it.
    auto* b = eng::instance_create<obj_solidblock>(560, 140);
    b->image_xscale = 8;
    b->image_yscale = 1;
    b->visible = false;
    blocker = b->id;
    // With progress at 8 or more and the failed flag at 0 the floor gets no shadows; with either
    // condition unmet they are laid.
    const bool sideb_late = flag(velflags::sidebprogress) >= 8 && flag(velflags::sidebfailed) == 0;
    if (!sideb_late)
        for (const auto& [px, py] : places()) {
            // One faint shadow per place, 44 pixels below the point where the platter's spawner is
            // put.
            obj_marker* s = scr_dark_marker(px, py + 44, spr("spr_saucershadow"));
            s->image_alpha = 0.25;
            s->depth = 890000;
        }
    // The room's lids count their lifts here and stay shut while no search runs.
    shellgame::lids_locked = [] { return eng::exists<obj_dogtable_controlled>(); };
    // The hook captures nothing and looks the controller up on each call, so it holds no pointer
    // that could go stale.
    shellgame::lid_landed = [] {
        eng::with<obj_controller_dining3>([](obj_controller_dining3& c) { c.checkCount += 1; });
    };
    if (flag(velflags::dining3done) == 1) {
        // No stage in the step methods equals this number. As it is not 0 the search does not run
        // either, and a finished room stays idle.
        con = dogcon = 28980;
        show_layer("TILES_Doorway", true);
        if (auto* d = locked_door()) d->instance_destroy();
        // The block would otherwise keep the player's feet away from the open doorway and its
        // door.
        safe_delete(blocker);
        // The doorway the ride broke open leads up to the dining hall.
        auto* door = eng::instance_create<obj_doorAny>(560, 160);
        door->doorRoom = ow::room_index_by_name("room_dw_mansion_dininghall");
        door->doorEntrance = 21.0;
        door->image_xscale = 8;
        door->image_yscale = 0.8;
    }
}

void obj_controller_dining3::cleanup() {
    // The hooks belong to the namespace, not to this object, and would still be called by lids
    // after the controller has gone.
    shellgame::lid_landed = nullptr;
    shellgame::lids_locked = nullptr;
}

void obj_controller_dining3::monitors(const char* field) {
    // Sets the named field to 1 on both screens, skipping one that no longer exists; the field
    // serves as a request, such as "turnon" or "turnoff".
    for (double m : {queen_monitor, queen_monitor2})
        if (auto* q = inst(m)) q->set_var(field, eng::Value(1.0));
}

void obj_controller_dining3::drop_platters() {
    // Creates spawners, not platters, which is why search_step waits for an obj_saucer to exist
    // before it moves on.
    for (const auto& [px, py] : places()) eng::instance_create<obj_saucer_dining3Spawner>(px, py);
}

void obj_controller_dining3::place_dog_table() {
    // Both spots are points of places(): 909, 1200 is column 5 of row 4 and 269, 480 is column 1
    // of row 1. Changing the grid without these would leave no lid that matches. The lower one is
    // tried first.
    const std::pair<double, double> spots[2] = {{909, 1200}, {269, 480}};
    for (const auto& [sx, sy] : spots) {
        if (dogSpawned != 0) break;
        eng::with<obj_saucer>([&, sx = sx, sy = sy](obj_saucer& s) {
            // The lid must stand exactly on the spot and be out of view, since it is swapped for
            // the table at once. If neither spot qualifies, no table is placed and dogSpawned
            // stays 0 for this round.
            if (dogSpawned != 0 || s.x != sx || s.y != sy || in_view(s)) return;
            eng::instance_create<obj_dogtable_idle>(s.x - 16, s.y);
            dogSpawned = 1;
            s.instance_destroy();
        });
    }
}

void obj_controller_dining3::search_step() {
    // Read once for the whole step, so it does not notice a box opened further down. Stages that
    // open one and have a waiting stage below them return, or the next stage would run under the
    // unread text.
    const bool quiet = no_box();
    if (con == 0) {
        // Reading the locked door starts the search. Without such a door con stays 0.
        if (auto* d = locked_door(); d && d->read >= 1) con = 1;
        return;
    }
    if (con == 1 && quiet) {
        show_layer("TILES_BlockedEntrance", true);
        // Closes the way in at the bottom of the room, so the player cannot walk out in the middle
        // of the search.
        auto* b = eng::instance_create<obj_solidblock>(600, 1360);
        b->image_xscale = 4;
        b->visible = false;
        entrance_block = b->id;
        monitors("turnon");
        global.interact = interact::scene;
        con = 2;
    }
    if (con == 2 && quiet) {
        say("queen");
        msgsetloc(0, "* Welcome to my Dining Bonanza!/%", "obj_controller_dining3_slash_Step_0_gml_1_0");
        open_box(0);
        con = 2.5;
        timer = 0;
        return;
    }
    if (con == 2.5 && quiet) {
        // The timer keeps the spawners from being laid twice while this stage waits for the first
        // platter.
        if (++timer == 1) drop_platters();
        if (eng::exists<obj_saucer>()) {
            con = 2.9;
            timer = 0;
        }
    }
    // Shared by the first drop and the later ones: 2.9 leads to 3, the queen's explanation, and
    // 8.9 to 9, the start of a new round. The sound and shake come on the first count, the change
    // on the thirtieth.
    if ((con == 2.9 || con == 8.9) && quiet) {
        if (++timer == 1) {
            snd_play(62);
            eng::instance_create<obj_shake>(0, 0);
        }
        if (timer >= 30) con = con == 2.9 ? 3 : 9;
    }
    if (con == 3 && quiet) {
        say("queen");
        msgsetloc(0, "* Only ONE of these platters holds the key./", "obj_controller_dining3_slash_Step_0_gml_2_0");
        msgnextloc("* Searching will be an addicting game of chance!/%", "obj_controller_dining3_slash_Step_0_gml_2_1");
        open_box(0);
        con = 4;
        return;
    }
    if (con == 4 && quiet) {
        monitors("turnoff");
        say("zunka");
        msgsetloc(0, "\\EK* How are we supposed to search ALL of these?/%", "obj_controller_dining3_slash_Step_0_gml_3_0");
        open_box(0);
        con = 5;
        return;
    }
    if (con == 5 && quiet) {
        global.interact = interact::free;
        // Cleared for the next round's place_dog_table, which runs in stage 9 and does nothing
        // unless this is 0.
        dogSpawned = 0;
        con = 6;
    }
    // Three landed lids end a round. The count goes back to 0 only in stage 9, once the new
    // platters are down.
    if (con == 6 && checkCount >= 3) {
        global.interact = interact::scene;
        monitors("turnon");
        say("queen");
        msgsetloc(0, "* SEARCH RESULTS:^1 key not found./", "obj_controller_dining3_slash_Step_0_gml_4_0");
        msgnextloc("* Did you mean:^1 give up?/%", "obj_controller_dining3_slash_Step_0_gml_4_1");
        open_box(0);
        attempt += 1;
        con = 7;
        return;
    }
    if (con == 7 && quiet) {
        // An idle table that was not found goes with the lids. It is given the platter's sprite
        // first, so its afterimage looks like theirs and does not give it away.
        eng::with<obj_dogtable_idle>([](obj_dogtable_idle& t) {
            t.sprite_index = spr("spr_saucernolegs");
            scr_afterimage(t);
            t.instance_destroy();
        });
        eng::with<obj_saucer>([](obj_saucer& s) {
            scr_afterimage(s);
            s.instance_destroy();
        });
        timer = 0;
        con = 8;
    }
    if (con == 8) {
        if (++timer == 1) drop_platters();
        // Holds the stage for at least six counts, even if a platter exists sooner.
        if (timer > 5 && eng::exists<obj_saucer>()) {
            con = 8.9;
            timer = 0;
        }
    }
    if (con == 9) {
        // Reached only after a failed round, so the first laying of platters never hides the
        // table.
        place_dog_table();
        monitors("turnoff");
        checkCount = 0;
        // The first two failures get a remark in stage 10; from the third on the search resumes
        // directly through stage 5.
        con = attempt == 1 || attempt == 2 ? 10 : 5;
    }
    if (con == 10) {
        global.interact = interact::scene;
        if (attempt == 1) {
            say("akwen");
            msgsetloc(0, "\\EZ* Oh no,^1 they got all mixed up again!/%", "obj_controller_dining3_slash_Step_0_gml_5_0");
        } else {
            say("zunka");
            msgsetloc(0, "* Vrell,^1 isn't there ANYTHING else we can do?/%", "obj_controller_dining3_slash_Step_0_gml_6_0");
        }
        open_box(0);
        // Stage 5 stands above, so it is first seen on the next step, when quiet is read afresh.
        // Control therefore returns only after the remark has been read.
        con = 5;
    }
}

void obj_controller_dining3::step() {
    // Skips search and ride altogether: the doorway is shown, the way to it is cleared and the
    // controller removes itself. The return matters, as the stages must not run on a destroyed
    // object.
    if (weird) {
        show_layer("TILES_Doorway", true);
        safe_delete(blocker);
        instance_destroy();
        return;
    }
    // The order lets a change be picked up in the same step: when reveal_step sets 69, ride_step
    // swaps the tables at once, with no frame between.
    if (dogcon == 0) search_step();
    reveal_step();
    ride_step();
}

void obj_controller_dining3::reveal_step() {
    if (dogcon == 1 && no_box()) {
        auto* t = eng::find<obj_dogtable_idle>();
        if (!t) {
            // Without a table there is nothing to reveal, and 0 lets the search take up again at
            // the stage where it stopped.
            dogcon = 0;
            return;
        }
        global.interact = interact::scene;
        scr_cutscene_make(*this);
        scr_maincharacters_actors(*this);
        table = t->id;
        // The scene's positions are offsets from this point. A table made at 253, 480 that has
        // walked its 22 pixels stands at 275, which gives basex 325 and basey 564.
        basex = t->x + 50;
        basey = t->y + 84;
        starty = t->y;
        loc = basex >= 909 ? "botright" : "topright";
        const double py = player() ? player()->y : 0;
        // The party lines up on the side the player came from, so that nobody walks through the
        // table: y 1100 at the lower spot is "above", 1250 is "below".
        moveloc = py < (loc == "botright" ? 1190 : 470) ? "above" : "below";
        dogcon = 2;
    }
    if (dogcon == 2) {
        // The whole scene is queued within this one step, and the waits take effect as it plays.
        // Stage 42069 then holds until the scene's master object has gone.
        c_speaker("zunka");
        c_msgsetloc(0, "* Hey,^1 there's something under this one!/%", "obj_controller_dining3_slash_Step_0_gml_7_0");
        c_talk_wait();
        const bool below = moveloc == "below";
        const double pos[3][2] = {{basex - 26, basey - (below ? 20 : 140)},
                                  {basex - 84, basey - (below ? 18 : 148)},
                                  {basex + (below ? 44 : 40), basey - (below ? 18 : 136)}};
        const double who[3] = {zu, ak, vr};
        for (int i = 0; i < 3; ++i) {
            c_sel(who[i]);
            c_walkdirect(pos[i][0], pos[i][1], 12);
        }
        c_wait(12.0);
        for (double w : who) {
            c_sel(w);
            c_facing(below ? "u" : "d");
        }
        c_wait(12.0);
        c_instance(basex + 4, basey - 104, eng::Value(std::string("obj_excblcon")));
        c_soundplay(164.0);
        c_wait(30.0);
        // Puts the table back where basex and basey were read, in case it has moved since; the
        // moves that follow start from there.
        c_var_instance(table, "x", basex - 50);
        c_var_instance(table, "y", basey - 84);
        c_var_instance(table, "draw_mode", 2.0);
        c_var_instance(table, "image_speed", 0.25);
        c_wait(20.0);
        board(loc == "botright");
        dogcon = 42069;
    }
    if (dogcon == 42069 && !eng::exists<obj_cutscene_master>()) dogcon = 69;
}

// The table bolts, crashes, comes back, and the party jumps on.
void obj_controller_dining3::board(bool br) {
    // With br set the table bolts right, otherwise left. Both runs share one script, and only the
    // numbers and the facing differ.
    c_var_instance(table, "image_speed", 0.25);
    c_var_lerp_instance(table, "x", br ? 909.0 : 275.0, br ? 1090 : 80, 6);
    c_wait(6.0);
    c_soundplay(62.0);
    c_var_instance(table, "draw_mode", 3.0);
    // Set before toss, because the table reads the direction in the step in which it finds toss at
    // 1.
    c_var_instance(table, "tossdir", eng::Value(std::string(br ? "left" : "right")));
    c_var_instance(table, "toss", 1.0);
    const double bx0 = br ? 1080 : 80, bx1 = br ? 1072 : 116, by0 = br ? 1200 : starty;
    c_var_lerp_instance(table, "x", bx0, bx1, 4);
    c_var_lerp_instance(table, "y", by0, by0 - 16, 4);
    c_wait(2.0);
    c_var_lerp_instance(table, "y", by0 - 16, by0, 4);
    c_wait(2.0);
    c_var_instance(table, "image_speed", 0.0);
    const double pz[2] = {basex - (br ? 26 : 86), basey - 102};
    const double pv[2] = {basex - (br ? 64 : 29), basey - 86};
    const double pa[2] = {basex + (br ? -104 : 16), basey - 98};
    c_sel(zu);
    c_walkdirect(pz[0], pz[1], 12);
    c_sel(vr);
    c_walkdirect(pv[0], pv[1], 12);
    c_sel(ak);
    c_walkdirect(pa[0], pa[1], 12);
    c_wait(12.0);
    for (double w : {zu, vr, ak}) {
        c_sel(w);
        c_facing(br ? "r" : "l");
    }
    c_speaker("zunka");
    c_msgsetloc(0, "\\EC* H-hey!^1 Don't you run away from us!/%", "obj_controller_dining3_slash_Step_0_gml_8_0");
    c_talk_wait();
    if (br) c_wait(30.0);
    c_var_lerp_instance(table, "x", bx1, br ? basex - 87 : 270, 8);
    c_var_instance(table, "depth", 800000.0);
    c_wait(8.0);
    c_pannable(1);
    if (br) {
        c_panspeed(-2, 0, 8);
        c_wait(13.0);
    } else {
        c_pan(0, 256, 22);
        c_wait(26.0);
    }
    // The lower table stops at basex - 87. The upper one stops at 270, which is basex - 55 when
    // basex is 325, so the landing spots move about as far right to stay on it.
    const double shift = br ? 0 : 30;
    c_soundplay(160.0);
    c_sel(zu);
    c_jump_sprite(basex - 41 + shift, basey - 132, 20, 20, spr("spr_zunka_jump_land"), spr("spr_zunka_dogtable"));
    c_wait(2.0);
    c_sel(vr);
    c_jump_sprite(basex - 58 + shift, basey - 106, 20, 20, spr("spr_vrell_jump_land"), spr("spr_vrell_dogtable"));
    c_wait(br ? 2.0 : 1.0);
    c_sel(ak);
    c_jump_sprite(basex - 87 + shift, basey - 103, 20, 20, spr("spr_akwen_jump_land"), spr("spr_akwen_dogtable"));
    c_wait(20.0);
    c_sel(vr);
    c_facing("d");
    c_sel(zu);
    c_setxy(br ? 940 : 334, br ? 1156 : 440);
    c_sel(ak);
    c_setxy(basex - (br ? 114 : 84), basey - 128);
    c_wait(br ? 2.0 : 1.0);
    c_speaker("zunka");
    c_msgsetloc(0, "\\EK* WAIT!^1 We're coming with you!/%", "obj_controller_dining3_slash_Step_0_gml_9_0");
    c_talk_wait();
    c_pannable(0);
    c_sel(vr);
    // Vrell ends 24 left of and 60 above the point where ride_step creates the controlled table
    // (basex - 37 or - 5, basey - 44). The two sets of numbers must change together.
    c_setxy(basex - (br ? 37 : 5) - 24, basey - 44 - 60);
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}

void obj_controller_dining3::ride_step() {
    if (dogcon == 69) {
        eng::with<obj_saucer>([](obj_saucer& s) {
            // The lids stay but lose their solid part, so they cannot stop the table. Resetting
            // the id keeps it from pointing at a deleted block.
            safe_delete(s.collider);
            s.collider = eng::noone;
        });
        // The table carries the hidden player over the whole floor: only the broken doorway
        // may take the party out, when the table crashes through it.
        eng::with<obj_doorparent>([](obj_doorparent& d) {
            if (d.y > 600) d.instance_destroy();
            else d.y = -2000;
        });
        ow::destroy_all("obj_dogtable_idle");
        // This table's position is 50 right of and 40 below the idle one's, so the swap shows no
        // jump: an idle table at 270, 480 gives 320, 520.
        auto* t = eng::instance_create<obj_dogtable_controlled>(basex - (loc == "botright" ? 37 : 5), basey - 44);
        dogtable = t->id;
        set_flag(velflags::menulock, 1);
        global.interact = interact::free;
        dogtable_riders_visible(false);
        dogcon = 70;
    }
    // Held at 0 for the whole ride, because stage 71 starts the key's flight only on a step that
    // finds the timer at 0.
    if (dogcon == 70) timer = 0;
    auto* t = eng::get<obj_dogtable_controlled>(int(dogtable));
    eng::Instance* k = inst(key);
    // From the ride on, a key that exists sheds one star every fourth step; without a key the
    // counter does not advance.
    if (dogcon > 69 && k && ++sparkletimer >= 4) {
        sparkletimer = 0;
        auto* a = eng::instance_create<obj_afterimage>(k->x + 50, k->y + 42);
        a->sprite_index = spr("spr_sparestar_anim");
        a->fadeSpeed = eng::choose(0.01, 0.02);
        a->image_xscale = a->image_yscale = 2;
        a->image_speed = 0.5;
        a->set_hspeed(eng::random_range(-3, 3));
        a->friction = 0.05;
        a->gravity = 0.1;
        a->depth = k->depth + 1;
    }
    if (dogcon == 71 && t && k) {
        if (timer == 0) {
            snd_play(232);
            t->drawcustom = 0;
            k->depth = 80;
            // The key glides to a point centred above the table in 16 frames. The cry comes at
            // count 20, after it has arrived.
            tween(k->id, "x", k->x, t->x - k->sprite_width() / 2, 16);
            tween(k->id, "y", k->y, t->y - 228, 16);
        }
        if (++timer == 20) {
            t->drawcustom = 1;
            t->akspr = spr("spr_akwen_surprised");
            cry("akwen", "\\EZ* Look,^1 the KEY!^1 Quick,^1 Vrell,^1 we have to.../%", "obj_controller_dining3_slash_Step_0_gml_10_0");
            dogcon = 72;
            timer = 0;
        }
        return;
    }
    if (dogcon == 72 && no_box() && t) {
        ++timer;
        // The leap takes 4 frames, so it ends at count 33, just when the key breaks.
        if (timer == 29) tween(t->id, "y", t->y, t->y - 128, 4);
        if (timer == 33 && k) {
            for (int i = 0; i < 8; ++i) {
                auto* s = eng::instance_create<obj_afterimage>(k->x + 50, k->y + 42);
                s->sprite_index = spr("spr_keyShard");
                s->image_xscale = s->image_yscale = 2;
                // Eight shards, 45 degrees apart, cover the full circle; only their tilt and speed
                // are random.
                s->set_direction(45 * i);
                s->image_angle = 45 * i + eng::random_range(-30, 30);
                s->set_speed(eng::random_range(6, 10));
                s->depth = k->depth + 1;
            }
            snd_play(166);
            k->instance_destroy();
            // The id is forgotten together with the instance. The rest of this stage does not use
            // k again.
            key = 0;
        }
        if (timer == 50) {
            cry("akwen", "\\E6* It...^1 it broke the key!!/%", "obj_controller_dining3_slash_Step_0_gml_11_0");
            dogcon = 73;
            timer = 0;
        }
        return;
    }
    if (dogcon == 73 && no_box() && t) {
        // Worked out anew each step from the table's present x. Once it stands at 640 this is 576
        // / 16 = 36, cut to 16, so the launch below comes at count 26, however short the first
        // move was.
        const double dist = std::clamp(std::round(std::fabs(t->x - 64) / 16), 4.0, 16.0);
        // A table higher than 320 is first brought down to 360, to have a run-up; a lower one
        // keeps its height.
        const double ty = t->y < 320 ? 360 : t->y;
        if (timer == 0) {
            tween(t->id, "x", t->x, 640, dist);
            tween(t->id, "y", t->y, ty, dist);
        }
        ++timer;
        // The duration grows with the height to climb: from 360 it is 232 / 24, a little under 10
        // frames. The floor of 1 keeps it positive.
        if (timer == dist + 10) tween(t->id, "y", t->y, -128, std::max(1.0, (t->y - 128) / 24));
        // The count matters because the table may begin this stage above 160. The move to 360
        // takes at most 16 frames, so by count 19 it is down, and only the launch can bring it
        // back up here.
        if (t->y <= 160 && timer > 18) {
            obj_marker* e = scr_dark_marker_animated(t->x, t->y, spr("spr_realisticexplosion"), 1);
            e->depth = t->depth - 10;
            snd_play(189);
            show_layer("TILES_Doorway", true);
            show_layer("TILES_Doorway_FG", true);
            set_flag(velflags::dining3done, 1);
            eng::with<obj_doorW>([](obj_doorW& d) {
                // Puts the door at a height the table crosses on its way to -128.
                d.y = 100;
                d.user_event(9);
            });
            // No stage follows 74, so the controller does nothing more to the table.
            dogcon = 74;
        }
    }
}

// ---- The walking platter ----

obj_dogtable_idle::obj_dogtable_idle() {
    sprite_index = spr("spr_saucernolegs");
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0.25;
}

void obj_dogtable_idle::create() { scr_depth(*this); }

void obj_dogtable_idle::user_event(int n) {
    // Only the first event counts; repeated ones while con is 1 or 2 change nothing.
    if (n == 0 && con == 0) con = 1;
}

void obj_dogtable_idle::step() {
    // Starts the walk once the table is in or near the view. With the camera at 0, 0 an x of -100
    // still counts and -101 does not.
    if (icon == 0 && x >= camerax() - 100 && x <= camerax() + 640 && y >= cameray() - 94 && y <= cameray() + 480) {
        icon = 1;
        timer = 0;
    }
    if (icon == 1) {
        x = x + 2;
        // Eleven steps of 2 pixels move it 22 to the right; then the lid sinks until raise is 0.
        if (++timer >= 11) icon = 2;
    } else if (icon == 2) {
        raise = std::max(0.0, raise - 2);
        if (raise == 0) icon = 3;
    }
    // The reveal scene sets draw_mode to 2, and the lid then climbs a pixel per step up to 18.
    if (draw_mode >= 2) raise = std::min(18.0, raise + 1);
    if (con == 1 && no_box()) {
        // Waits for the box to close before handing over to the controller, whose reveal_step
        // takes control away again for the scene.
        eng::with<obj_controller_dining3>([](obj_controller_dining3& c) { c.dogcon = 1; });
        global.interact = interact::free;
        con = 2;
    }
    if (toss == 1) {
        obj_marker* l = scr_dark_marker(x + 24, y + 18, spr("spr_saucerlid"));
        l->set_speed(16);
        l->set_direction(tossdir == "left" ? 120 : 60);
        lid = l->id;
        lidtimer = 0;
        toss = 2;
    }
    if (toss == 2) {
        if (eng::Instance* l = inst(lid)) {
            // Spin and flight turn by the same 16 degrees per step, so the lid curls away to its
            // side while it fades to nine tenths each step. After 60 steps it is all but invisible
            // and is removed.
            l->image_angle = l->image_angle + (tossdir == "left" ? 16 : -16);
            l->set_direction(l->direction() + (tossdir == "left" ? 16 : -16));
            l->image_alpha = l->image_alpha * 0.9;
            if (++lidtimer >= 60) {
                l->instance_destroy();
                toss = 3;
            }
        } else {
            toss = 3;
        }
    }
}

void obj_dogtable_idle::on_lid(obj_saucer& s) {
    auto* c = eng::find<obj_controller_dining3>();
    if (!c || !s.is_alive()) return;
    // Of the stages the controller sets, this covers the boarding scene, in which the bolting
    // table runs through the lids. During the search an overlap leaves them alone.
    if (c->dogcon == 3.1 || c->dogcon == 4.1 || c->dogcon == 42069) dogtable_knock(s);
}

void obj_dogtable_idle::draw() {
    // The dog comes first so that the platter covers it. image_index moves only the dog; the
    // platter's frame depends on draw_mode, so setting image_speed to 0 stops the legs alone.
    eng::draw_sprite_ext(spr("spr_dog_walk"), image_index, x + 50, y + 64, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(spr("spr_saucernolegs"), draw_mode == 3 ? 1 : 0, x, y + 2 - raise, 2, 2, 0, eng::c_white, 1);
}
