/*
 * Runs the lake shore and the boat ride up to the tunnel line as a state machine on con. step()
 * plays the opening talk once the player passes the scene's x, raises the boat when release_swan
 * is set, then compares the boat's position with four monitors along the lake. A monitor in reach
 * starts the boat's talk; heckles() answers through that monitor and moves queen_heckle_index on,
 * so the monitors are used in order from left to right. The banana line and the fourth heckle both
 * lead to con 7, which waits for the tunnel line. con 99 matches no branch and means idle.
 */
#include <array>

#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/gamestart.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/text/msg.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/fx/forcefield.h"
#include "game/fx/screens.h"
#include "game/story/mansion/acid_boat.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/mansion/acid_scenes.h"
#include "game/text/msg.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_scene21) { story_scene::fields(f); }

namespace {
// The frame's depth is read after scr_depth() has run on it. Larger depths lie further back, so
// adding 100 puts the monitor behind its frame.
obj_queenmonitor* monitor_at(double x, double y) {
    obj_marker* frame = scr_dark_marker(x, y, spr("spr_dw_mansion_queen_monitor_frame"));
    scr_depth(*frame);
    auto* m = eng::instance_create<obj_queenmonitor>(x + 175, y + 60);
    m->depth = frame->depth + 100;
    return m;
}

// Speaker and text are set before the box is opened. open_box() may return null, so zurasu is
// written only when there is a box.
void akwen_says(const char* text, const char* key, bool shifted) {
    scr_speaker("akwen");
    msgsetloc(0, text, key);
    if (auto* d = open_box()) d->zurasu = shifted ? 1 : 0;
}

void queen_says(const char* text, const char* key) {
    scr_speaker("queen");
    msgsetloc(0, text, key);
    if (auto* d = open_box()) d->zurasu = 1;
}
}  // namespace

// The monitors and the lever are made before the plot check, so they stand in the room even when
// the scene removes itself. The boat, the banana and the talk belong to visits before plot 150.
void obj_ch2_scene21::create() {
    queen_monitor = monitor_at(148, 50)->id;
    auto* l = eng::instance_create<obj_npc_sign>(240, 290);
    l->sprite_index = spr("spr_dw_mansion_lever");
    l->image_speed = 0;
    lever = l->id;
    // The frames stand at x 823, 1523, 2223 and 2923. monitor_at() adds 175, so the positions
    // compared with the boat are 998, 1698, 2398 and 3098.
    for (int i = 0; i < 4; ++i) monitor[size_t(i)] = monitor_at(823 + 700 * i, 50)->id;
    if (!in_chapter() || global.plot >= 150) {
        instance_destroy();
        return;
    }
    con = -1;
    // This is 300 below the bottom of a 480-high view, so the boat waits out of sight until
    // release_swan is set. With the camera at 0 it starts at y 780.
    auto* b = acid::make_boat(320, cameray() + 480 + 300);
    swanboat = b->id;
    auto* n = eng::instance_create("obj_queencar_pickup", 2580, 250);
    n->sprite_index = spr("spr_banana");
    n->image_xscale = n->image_yscale = 2;
    n->image_speed = 0.25;
    scr_depth(*n);
    banana = n->id;
}

void obj_ch2_scene21::step() {
    obj_mainchara* p = player();
    eng::Instance* boat = acid::boat(swanboat);
    if (con == -1 && p && p->x > x) {
        con = 1;
        auto* ff = eng::instance_create<obj_forcefield>(0, 200);
        ff->image_xscale = 2;
        ff->image_yscale = 8;
        take_control(1);
        begin_queue();
        cast_party();
        con = 2;
        alarm[0] = 30;
        c_mus2("volume", eng::Value(0.0), eng::Value(30.0));
        c_msgside("bottom");
        // Akwen leaps back from the edge, then steps up to it again.
        const obj_actor* ak_a = eng::get<obj_actor>(int(ak_actor));
        // Selection 1 is Akwen. Auto-walk is off for the startled sprite and the jump, and comes
        // back on before the walk to the edge.
        c_sel(1);
        c_autowalk(0);
        c_sprite(double(spr("spr_akwen_startled")));
        if (ak_a) c_jump(ak_a->x - 30, ak_a->y, 4, 10);
        c_wait(10.0);
        queue_line("akwen", "\\EJ* A giant lake... of acid!?/%", "obj_ch2_scene21_slash_Step_0_gml_lake");
        c_sel(1);
        c_autowalk(1);
        c_facing("r");
        c_walk("r", 3, 10);
        c_wait(10.0);
        c_var_instance(queen_monitor, "turnon", 1.0);
        queue_line("queen", "* A Free Pool For You To Learn To Love/%", "obj_ch2_scene21_slash_Step_0_gml_pool");
        queue_line("akwen", "\\E1* Why do you even have this!?/%", "obj_ch2_scene21_slash_Step_0_gml_why");
        queue_line("queen", "* It Powers The Mansion And Is Fun To Drink. Toodles/%", "obj_ch2_scene21_slash_Step_0_gml_toodles");
        c_var_instance(queen_monitor, "turnoff", 1.0);
        c_wait(10.0);
        queue_line("akwen", "\\E3* How are we supposed to get across...?/%", "obj_ch2_scene21_slash_Step_0_gml_across");
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    // step() itself does not move con from 2 to 3: alarm[0] was armed above, and alarm_event()
    // passes it to story_scene. Waiting for queue_done() keeps control from returning in the
    // middle of the talk.
    if (con == 3 && queue_done()) {
        con = 99;
        global.interact = interact::free;
        global.facing = 0;
    }
    if (release_swan && boat) {
        if (global.interact == interact::free) {
            global.interact = interact::scene;
            global.facing = 1;
        }
        // lever_timer counts steps since the release: frame 1 shows at once, frame 2 three steps
        // later.
        if (auto* l = inst(lever)) {
            if (lever_timer == 0) l->image_index = 1;
            if (lever_timer == 3) l->image_index = 2;
        }
        lever_timer += 1;
        // From y 780 the climb takes 121 steps: 780 - 605 = 175, which is past 177 and is set back
        // to it. Clearing release_swan then ends this block.
        boat->y -= 5;
        if (boat->y <= 177) {
            boat->y = 177;
            release_swan = false;
            con = 5;
            auto* s = eng::instance_create<obj_npc_sign>(boat->x, 177);
            s->visible = false;
            // Down past the corner of the bank, where the feet stop when walked at the boat.
            s->image_yscale = 7;
            akwen_says("\\E2* This will do!/%", "obj_ch2_scene21_slash_Step_0_gml_will_do", false);
        }
    }
    if (con == 5 && no_box()) {
        con = 6;
        global.interact = interact::free;
        global.facing = 0;
        snd_free_all();
        alarm[1] = 1;  // the lake's song starts afresh once the old streams are gone
    }
    // The flag is used up at once, but queen_heckle_start stays on, so heckles() runs on each step
    // from here.
    if (remove_collider) {
        remove_collider = false;
        queen_heckle_start = true;
    }
    // swanboat_talk drops here and heckles() raises it again when its box has closed, which gives
    // one talk per monitor. The first monitor, at 998, is in reach from x 498. Only index 3 raises
    // queen_heckle here.
    if (con == 6 && boat && swanboat_talk && queen_heckle_index < 4) {
        if (auto* m = inst(monitor[size_t(queen_heckle_index)]); m && std::abs(boat->x - m->x) <= 500) {
            swanboat_talk = false;
            acid::set(*boat, "dotalk", 1);
            acid::set(*boat, "talkcon", acid::get(*boat, "talkcon") + 1);
            if (queen_heckle_index == 3) queen_heckle = true;
        }
    }
    if (queen_heckle_start) heckles();
    // got_banana stays set, so banana_said keeps the line to one showing. Leaving con 6 also shuts
    // the monitor check above.
    if (got_banana && !banana_said && no_box()) {
        banana_said = true;
        con = 7;
        akwen_says("\\E2* Don't worry, Vrell. It's good for you./%", "obj_ch2_scene21_slash_Step_0_gml_banana", true);
    }
    if (con == 7 && no_box() && boat && boat->x > 3255) {
        con = 8;
        akwen_says("\\E1* Look, a tunnel ahead!/%", "obj_ch2_scene21_slash_Step_0_gml_tunnel", true);
    }
    if (con == 8 && no_box()) con = 99;
}

void obj_ch2_scene21::alarm_event(int n) {
    story_scene::alarm_event(n);
    if (n == 1) mus_initloop("acid_tunnel.ogg");
}

// Works in two halves around one box: the first opens the text for monitor k and sets 999, the
// second waits for the box to close and moves on. A fourth heckle with the banana already taken
// opens no box, so both halves can run in the same call.
void obj_ch2_scene21::heckles() {
    const size_t k = size_t(queen_heckle_index);
    if (k > 3) return;
    auto* m = eng::get<obj_queenmonitor>(int(monitor[k]));
    if (queen_heckle && no_box()) {
        queen_heckle = false;
        queen_heckle_con = double(k) + 1;
        if (m) m->turnon = 1;
        if (k == 0) queen_says("* Oh No I Am Terribly Distracted/%", "obj_ch2_scene21_slash_Step_0_gml_heckle_1");
        if (k == 1) {
            scr_speaker("queen");
            msgsetloc(0, "* Behold My Tropical Villas For Guests/", "obj_ch2_scene21_slash_Step_0_gml_heckle_2");
            // Each face change goes before the page it belongs to. Only the last page ends in /%,
            // because more text follows the others.
            scr_anyface_next("akwen", 1);
            msgnextloc("* How would anyone even fit in those!?/", "obj_ch2_scene21_slash_Step_0_gml_heckle_2_question");
            scr_anyface_next("queen", 0);
            msgnextloc("* They Shrink From The Acid/%", "obj_ch2_scene21_slash_Step_0_gml_heckle_2_answer");
            if (auto* d = open_box()) d->zurasu = 1;
        }
        if (k == 2) {
            scr_speaker("queen");
            msgsetloc(0, "* Vrell Get The Banana/", "obj_ch2_scene21_slash_Step_0_gml_heckle_3");
            scr_anyface_next("akwen", 1);
            msgnextloc("* Vrell won't do what you say!/%", "obj_ch2_scene21_slash_Step_0_gml_heckle_3_answer");
            if (auto* d = open_box()) d->zurasu = 1;
        }
        if (k == 3 && !got_banana) {
            con = 7;
            queen_says("* I Wanted You To Avoid It. Enjoy Lacking Potassium/%", "obj_ch2_scene21_slash_Step_0_gml_heckle_4");
        }
        queen_heckle_con = 999;
    }
    if (queen_heckle_con == 999 && no_box()) {
        swanboat_talk = true;
        queen_heckle_con = 0;
        if (m && !(k == 3 && got_banana)) m->turnoff = 1;
        // After the fourth monitor the index becomes 4, which stops both this function and the
        // monitor check in step().
        queen_heckle_index += 1;
    }
}
