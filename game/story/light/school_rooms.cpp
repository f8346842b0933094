/*
 * Runs three school rooms: a character who answers talk and can lay down an egg, a classroom
 * dressed with markers, and a classroom clean-up scene. The first and last are small state
 * machines, kept in egcon and con, which step() moves on as dialogue boxes close; the clean-up
 * also counts on alarm 4. Both hold the player by setting global.interact to scene, so each path
 * has to reach the branch that sets it back to free. What must outlast the room goes into
 * global.flag and global.plot, and the create() methods read global.plot to choose how a room
 * starts.
 */
#include "game/story/light/school_rooms.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/screen/screen_fx.h"
#include "game/items/items.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/story/light/town_props.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_vob_school) {}
VEL_REGISTER(obj_ylvaneclass_event) {}
VEL_REGISTER(obj_unusedclassevent) {}

namespace {

constexpr double egg_item = 8;

}  // namespace

// ---- Vobbi ----

void obj_vob_school::create() {
    if (global.chapter == 2 && global.plot >= 3 && global.plot < 200) {
        instance_destroy();
        return;
    }
    myinteract = 0;
    dtsprite = spr("spr_vob_down");
    qxsprite = dtsprite;
    rtsprite = spr("spr_vob_right");
    ltsprite = spr("spr_vob_left");
    facing = 0;
    dfacing = 0;
    talked = 0;
    egcon = 0;
    egtimer = 0;
    image_speed = 0;
    face();
    scr_depth(*this);
}

// Facing 0 to 3 picks down, right, qxsprite and left. create() gives qxsprite the down sprite, so
// facing 2 looks the same as 0. A value outside the range leaves the current sprite alone.
void obj_vob_school::face() {
    const double by_facing[4] = {dtsprite, rtsprite, qxsprite, ltsprite};
    const int f = int(facing);
    if (f >= 0 && f <= 3) sprite_index = int(by_facing[f]);
}

void obj_vob_school::user_event(int n) {
    if (n != uev::interactable::talk) return;
    global.msc = 0;
    global.typer = 5;
    global.fc = 0;
    global.fe = 0;
    global.interact = interact::scene;
    image_speed = 0.2;
    const bool holds_egg = scr_litemcheck(egg_item) != 0;
    scr_speaker("no_name");
    // The count needs an earlier talk, because talked goes up at the end of this method: the first
    // talk takes the other branch even with the egg in hand.
    if (global.facing == 3 && holds_egg && talked >= 1) {
        image_speed = 0;
        facing = 0;
        dfacing = 0;
        const double eggs = global.flag[ch1egg] + global.flag[eggtaken];
        msgsetsubloc(0, "* (Eggs collected:^1 ~1.)/%", eggs, "obj_vob_school_slash_Other_10_gml_8_0");
    } else {
        // Arms the egg animation, which step() starts once the box has closed. Since egcon ends at
        // 3 and never returns to 0, it plays once per instance.
        if (holds_egg && egcon == 0) egcon = 1;
        msgsetloc(0, "* (Vobbi is staring into the middle distance.)/",
                  "obj_vob_school_slash_Other_10_gml_13_0");
        msgnextloc("* (It seems to be thinking very hard about something.)/",
                   "obj_vob_school_slash_Other_10_gml_13_1");
        msgnextloc("* (Or about nothing at all.)/", "obj_vob_school_slash_Other_10_gml_13_2");
        msgnextloc("* (It's hard to tell with Vobbi.)/%", "obj_vob_school_slash_Other_10_gml_13_3");
    }
    myinteract = 3;
    mydialoguer = ow_open_dialogue();
    talked += 1;
}

void obj_vob_school::step() {
    if (myinteract == 3 && !i_ex(mydialoguer)) {
        if (egcon == 1) egcon = 2;
        if (egcon == 2) {
            // Sixty steps at a tenth of a frame each take image_index from 0.1 to 6. The egg
            // marker appears on step 60, and egcon 3 lets the block below free the player in that
            // same step.
            egtimer += 1;
            sprite_index = spr("spr_vob_eggput");
            image_index = egtimer / 10;
            if (egtimer == 60) {
                obj_marker* e = scr_marker(x + 29, y + 3, spr("spr_vob_egg"));
                e->depth = depth;
                egg = e->id;
                egcon = 3;
            }
        }
        if (egcon == 3 || egcon == 0) {
            global.interact = interact::free;
            myinteract = 0;
            eng::with<obj_mainchara>([](obj_mainchara& p) { p.onebuffer = 5; });
        }
    }
    // face() would overwrite the egg-laying sprite, so it is skipped while that animation runs.
    if (egcon != 2) {
        if (myinteract == 0) {
            facing = dfacing;
            image_speed = 0;
        }
        face();
    }
}

// ---- Ylvane's classroom ----

void obj_ylvaneclass_event::create() {
    global.facing = 0;
    auto prop = [](double px, double py, const char* sprite) {
        obj_marker* m = scr_marker(px, py, spr(sprite));
        m->image_speed = 0;
        scr_depth(*m);
        return m;
    };
    const bool ch2 = global.chapter == 2;
    obj_marker* front = prop(126, 63, "spr_ylvaneclass_desk_front");
    const double rows[2] = {116, 145}, cols[3] = {107, 158, 208};
    for (double ry : rows)
        for (double cx : cols) prop(cx, ry, "spr_ylvaneclass_desk");
    prop(261, 173, ch2 ? "spr_ylvaneclass_corner_ch2" : "spr_ylvaneclass_corner");
    obj_marker* fruit = prop(200, 75, ch2 ? "spr_ylvaneclass_fruit_ch2" : "spr_ylvaneclass_fruit");
    // Replaces the depth prop() worked out, so that the fruit keeps a fixed offset from the front
    // desk it belongs to.
    fruit->depth = front->depth - 10;
    if (global.plot >= 100) {
        obj_marker* s = scr_marker(0, 0, spr("spr_lw_sunset_overlay"));
        s->image_alpha = 0.4;
        s->depth = 2000;
    }
}

// ---- The old classroom ----

namespace {

// The junk: the heap that blocks the floor and the things lying in it.
void clear_junk() {
    // The junk is known by position alone: blocks at exactly x 108 and readables from x 80 to 210.
    // Moving either in the room means changing these numbers too.
    eng::with<obj_solidblock>([](obj_solidblock& b) {
        if (b.x == 108) b.instance_destroy();
    });
    eng::with<obj_readable_room1>([](obj_readable_room1& r) {
        if (r.x >= 80 && r.x <= 210) r.instance_destroy();
    });
}

void narrate(const char* text, const char* key) {
    global.msc = 0;
    global.typer = 5;
    global.fc = 0;
    scr_speaker("no_name");
    msgsetloc(0, text, key);
    eng::instance_create<obj_dialoguer>(0, 0);
}

}  // namespace

void obj_unusedclassevent::create() {
    con = 50;
    if (global.plot >= 9) {
        // No branch in step() handles 99, so a room already cleaned stays idle.
        con = 99;
        lightsoff = 2;
        clear_junk();
    }
}

void obj_unusedclassevent::alarm_event(int n) {
    // Carries con over the timed waits: 51 to 52, 53 to 54 and 55 to 56.
    if (n == 4) con += 1;
}

void obj_unusedclassevent::step() {
    const bool no_box = !eng::exists<obj_dialoguer>();
    if (con == 50) {
        obj_mainchara* p = eng::find<obj_mainchara>();
        obj_markerC* door = eng::find<obj_markerC>();
        if (p && door && p->y <= door->y - 15 && global.interact == interact::free) {
            global.interact = interact::scene;
            narrate("* (You gathered up all the junk on the floor.)/%", "obj_unusedclassevent_slash_Step_0_gml_5_0");
            auto* f = eng::instance_create<obj_fadeout>(0, 0);
            f->depth = 3;
            con = 51;
            alarm[4] = 30;
        }
    }
    // Needs both the 30-step alarm and a closed box, so the junk goes only after the fade has had
    // its time and the text has been read.
    if (con == 52 && no_box) {
        ow::sound("snd_junk_gather");
        con = 53;
        alarm[4] = 5;
        global.facing = 0;
        global.flag[headobject] = 1;
        if (obj_mainchara* p = eng::find<obj_mainchara>()) {
            auto* h = eng::instance_create<obj_vrell_headobj>(p->x, p->y);
            h->sprite_index = spr("spr_cutscene_04_trashball");
        }
        lightsoff = 2;
        clear_junk();
    }
    if (con == 54) {
        eng::with<obj_fadeout>([](obj_fadeout& f) { f.instance_destroy(); });
        eng::instance_create<obj_fadein>(0, 0);
        con = 55;
        alarm[4] = 20;
    }
    if (con == 56) {
        narrate("* (It became a dusty ball.)/%", "obj_unusedclassevent_slash_Step_0_gml_16_0");
        con = 57;
    }
    // Asks again instead of using no_box, which was taken before narrate() opened the last box in
    // this same step. The old value would end the scene at once.
    if (con == 57 && !eng::exists<obj_dialoguer>()) {
        con = 58;
        if (global.plot < 9) global.plot = 9;
        global.interact = interact::free;
    }
}

void obj_unusedclassevent::draw() {
    if (lightsoff != 2) return;
    depth = 990000;
    eng::draw_sprite(spr("bg_unusedclass_empty"), 0, 0, 0);
}
