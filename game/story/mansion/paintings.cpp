/*
 * Runs the cat-painting room, the pair that circles it later and the gallery with the false wall,
 * mostly as small state machines stepped once a frame. In the cat room the keeper's con leads: it
 * sets zinkatspawn on the paintings, one of them plays the leap and passes the landed cat back
 * through marker2, and the battle takes both. A helper instance waits for that battle to end and
 * sets zinkat_save, which paintings and keeper read when created. The gallery controller stores
 * its outcome in fakewall, so a later visit opens the room at once.
 */
#include "game/story/mansion/paintings.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/path.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/battle/battle_start.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/encounterbasic.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scenes.h"
#include "game/fx/screens.h"
#include "game/hazards/bullet_zone.h"
#include "game/hazards/chase_enemy.h"
#include "game/hazards/mansion/queen_paintings.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

using namespace velflags;

VEL_REGISTER(obj_zinkatpainting) {}
VEL_REGISTER(obj_npc_zinkatmanager) {}
VEL_REGISTER(obj_zinkat_manager_tempsave) {}
VEL_REGISTER(obj_controller_zinkatPaintingsRevisit) {}
VEL_REGISTER(obj_zinkatPawPrint) {}
VEL_REGISTER(obj_controller_dw_mansion_fire_paintings) { story_scene::fields(f); }

namespace {
// Anything that isn't a number counts as 0, so a painting without a numeric extflag falls to the
// "no label" text.
double num(const eng::Value& v) { return v.is_number() ? v.num() : 0; }
}  // namespace

// ---- The cat paintings ----

obj_zinkatpainting::obj_zinkatpainting() { sprite_index = spr("spr_zinkatpainting"); }

// An extflag already set is kept. Otherwise the number depends on creation order, with the count
// including the painting itself: the first gets 5 - 1 = 4 and the fourth 5 - 4 = 1. The labels and
// the leap both go by this number.
void obj_zinkatpainting::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    depth = 100001;
    // Image 1 is the empty frame; user_event picks its text by this same index.
    image_index = flag(zinkat_save) == 1 ? 1 : 0;
    // The room numbers its four paintings 4, 3, 2, 1 in the order they hang.
    if (num(extflag) == 0 && in_room("room_dw_mansion_zinkatPaintings"))
        extflag = double(5 - eng::count<obj_zinkatpainting>());
}

std::string obj_zinkatpainting::label() const {
    switch (int(num(extflag))) {
        case 1: return stringsetloc("* (The label says \"MAID\".)/%", "obj_zinkatpainting_slash_Other_10_gml_3_0");
        case 2: return stringsetloc("* (The label says \"ZIPPY\".)/%", "obj_zinkatpainting_slash_Other_10_gml_4_0");
        case 3: return stringsetloc("* (The label says \"ZINK\".)/%", "obj_zinkatpainting_slash_Other_10_gml_5_0");
        case 4: return stringsetloc("* (The label says \"KAT\".)/%", "obj_zinkatpainting_slash_Other_10_gml_6_0");
        default: return stringsetloc("* (There's no label.)/%", "obj_zinkatpainting_slash_Other_10_gml_7_0");
    }
}

// Does two separate jobs: it gives control back once the dialogue this painting opened is gone,
// then plays the cat's leap if this is the painting it comes from.
void obj_zinkatpainting::begin_step() {
    if (myinteract == 1 && !d_ex()) {
        myinteract = 0;
        global.interact = interact::free;
    }
    // The keeper sets zinkatspawn on all the paintings, but just number 2, the one labelled ZIPPY,
    // goes on from here.
    if (num(extflag) != 2 || zinkatspawn != 1) return;
    // zinkatTrig stays 1 from here on, so a second zinkatspawn can't start another leap.
    if (zinkatcon == 0 && zinkatTrig == 0) {
        zinkatTrig = 1;
        zinkatcon = 2;
        zinkattimer = 0;
        image_index = 1;
        obj_marker* h = scr_dark_marker(x + 4, y + 10, spr("spr_zinkat_leap_head"));
        obj_marker* b = scr_dark_marker(x + 4, y + 10, spr("spr_zinkat_leap_body"));
        // The head shows at once while the body fades in by 0.05 a frame, which takes 20 frames
        // and so is complete before the 24-frame leap ends.
        b->image_alpha = 0;
        head = h->id;
        body = b->id;
        jumpx = x + 4;
        jumpy = y + 10;
        ow::sound("snd_zinkat_leap");
    }
    if (zinkatcon == 2) {
        // The markers are looked up by id each frame; if one is gone the movement is skipped, but
        // the timer still runs out and the cat still appears.
        eng::Instance* h = inst(head);
        eng::Instance* b = inst(body);
        zinkattimer += 1;
        if (b && h) {
            // An arc to the floor below the painting, 24 frames long.
            const double f = std::min(1.0, zinkattimer / 24);
            b->x = jumpx + (x - jumpx) * f;
            // A straight line to y 610 with a parabola on top. Halfway, f = 0.5, it lifts the cat
            // 4 * 90 * 0.25 = 90 pixels; at f = 1 the lift is 0, so the landing is exact.
            b->y = jumpy + (610 - jumpy) * f - 4 * 90 * f * (1 - f);
            b->image_alpha = std::min(1.0, b->image_alpha + 0.05);
            h->x = b->x;
            h->y = b->y;
            scr_depth(*b);
            // A smaller depth draws nearer the viewer, which keeps the head over the body.
            h->depth = b->depth - 1;
        }
        if (zinkattimer >= 24) {
            auto* cat = eng::instance_create<obj_npc_room>(b ? b->x : x, b ? b->y : 610);
            cat->sprite_index = spr("spr_zinkat_idle");
            scr_depth(*cat);
            // The keeper reads this id at con 3 to hand the cat to the battle, so the leap has to
            // finish before then.
            eng::with<obj_npc_zinkatmanager>([&](obj_npc_zinkatmanager& m) { m.marker2 = cat->id; });
            if (h) h->instance_destroy();
            if (b) b->instance_destroy();
            zinkatspawn = 0;
            zinkatcon = 3;
        }
    }
}

void obj_zinkatpainting::user_event(int n) {
    if (n != uev::interactable::talk) return;
    scr_speaker("no_name");
    if (image_index == 0)
        msgset(0, label());
    else
        msgsetloc(0, "* (The painting is empty.)/%", "obj_zinkatpainting_slash_Other_10_gml_10_0");
    mydialoguer = ow_open_dialogue();
    global.interact = interact::scene;
    // begin_step looks at myinteract to know that it must free the player when the box closes;
    // interact was set to scene just above.
    myinteract = 1;
    talked += 1;
}

// ---- Their keeper ----

obj_npc_zinkatmanager::obj_npc_zinkatmanager() { sprite_index = spr("spr_npc_zinkatmanager"); }

void obj_npc_zinkatmanager::create() {
    obj_interactablesolid::create();
    image_xscale = image_yscale = 2;
    scr_depth(*this);
    if (flag(zinkat_save) != 0) instance_destroy();
}

void obj_npc_zinkatmanager::user_event(int n) {
    if (n != uev::interactable::talk) return;
    // Once the leap or the battle is under way, talking to the keeper does nothing.
    if (con != 0) return;
    scr_speaker("no_name");
    global.msc = 1140;
    scr_text(*this, 1140);
    mydialoguer = ow_open_dialogue();
    global.interact = interact::scene;
    myinteract = 1;
    talked += 1;
}

void obj_npc_zinkatmanager::alarm_event(int n) {
    // Moves con from 2 to 3 when the wait set in step runs out.
    if (n == 4) con += 1;
}

void obj_npc_zinkatmanager::step() {
    if (myinteract == 1 && !d_ex()) myinteract = 0;
    if (con >= 1 && con < 4) global.interact = interact::scene;  // held until the battle
    // The cat is let go after the dialogue box has closed. The 35-frame alarm leaves room for the
    // 24-frame leap, so marker2 is filled by con 3; a shorter alarm could start the battle without
    // the cat.
    if (con == 1 && !d_ex()) {
        eng::with<obj_zinkatpainting>([](obj_zinkatpainting& p) { p.zinkatspawn = 1; });
        con = 2;
        alarm[4] = 35;
    }
    if (con == 3) {
        eng::Instance* cat = inst(marker2);
        // Brings the cat and the keeper to the front, the keeper one step nearer, before the
        // battle takes them over. With no cat, scr_battle is given 0 in its place.
        if (cat) cat->depth = -1;
        depth = -2;
        encounterflag = enc_zinkat_manager;
        global.flag[encounterflagno] = enc_zinkat_manager;
        global.flag[battlemusic] = 2;
        scr_battle(57, 0, cat ? cat->id : 0, id, 0);
        // Has to come after scr_battle: the helper reads the absence of both battle objects as the
        // end of the fight, so its first step must find one of them.
        eng::instance_create<obj_zinkat_manager_tempsave>(x, y);
        con = 4;
        eng::with<obj_zinkatpainting>([](obj_zinkatpainting& p) { p.image_index = 1; });
    }
}

void obj_zinkat_manager_tempsave::step() {
    // Waits through both the battle's opening and the battle itself.
    if (eng::exists<obj_encounterbasic>() || eng::exists<obj_battlecontroller>()) return;
    // The flags are written before scr_tempsave so that it finds them in place. If zinkat_save is
    // already 1, no second save is made, and the helper goes away in either case.
    if (flag(zinkat_save) != 1) {
        global.flag[battlemusic] = 0;
        set_flag(zinkat_save, 1);
        scr_tempsave();
    }
    instance_destroy();
}

// ---- The pair that circles the room afterwards ----

namespace {
int loop_path(double l, double t, double r, double b) {
    // Down the left side, along the bottom, up the right side, back along the top.
    int p = eng::path_add();
    eng::path_add_point(p, l, t);
    eng::path_add_point(p, l, b);
    eng::path_add_point(p, r, b);
    eng::path_add_point(p, r, t);
    // Closing the path adds the fourth side, from (r, t) back to (l, t).
    eng::path_set_closed(p, true);
    return p;
}

// Makes one of the circling pair. The start at (500, 500) lasts until the controller's step first
// places it on its loop.
obj_chaseenemy* circler(const char* sprite, double encounter) {
    auto* e = eng::instance_create<obj_chaseenemy>(500, 500);
    e->myencounter = encounter;
    e->encounterflag = enc_dininghall;
    e->sprite_index = spr(sprite);
    e->touchsprite = spr(sprite);
    e->alertskip = 1;
    e->pacetype = 0;
    e->chasetype = -1;
    e->cancelwalk = 1;
    e->image_speed = 0.25;
    e->eraser = 1;
    return e;
}

// One subtraction is enough, since the largest value passed is 100 + 50: 70 + 50 becomes 20.
// Exactly 100 stays 100, the end of the closed loop.
double wrap100(double v) { return v > 100 ? v - 100 : v; }

// The heading of a move, as one of the four directions the looks are chosen by.
double heading(double dx, double dy) {
    // y grows downward, so a positive dy is 270. A tie counts as horizontal, and no movement at
    // all gives 0, which is why step skips the looks on frames when the pair stands still.
    if (std::abs(dx) >= std::abs(dy)) return dx >= 0 ? 0 : 180;
    return dy > 0 ? 270 : 90;
}
}  // namespace

void obj_controller_zinkatPaintingsRevisit::create() {
    const int l = eng::layer_get_id("reference");
    if (l >= 0) eng::layer_set_visible(l, false);
    // The pair appears once the keeper's encounter flag is set; until then the controller removes
    // itself before making anyone.
    if (flag(enc_zinkat_manager) == 0) {
        instance_destroy();
        return;
    }
    tuxlet = circler("spr_npc_tuxlet_sweep_walk", 64)->id;
    zinkat = circler("spr_zinkat_idle", 52)->id;
    pathProg = 0;
    timer = 0;
}

void obj_controller_zinkatPaintingsRevisit::step() {
    // The path ids are static, so they outlast the controller. Each is checked every step and
    // built again if the path no longer exists.
    static int cat_path = -1, butler_path = -1;
    // The cat's loop runs 40 pixels outside the butler's on all four sides.
    if (!eng::path_exists(cat_path)) cat_path = loop_path(360, 480, 720, 840);
    if (!eng::path_exists(butler_path)) butler_path = loop_path(400, 520, 680, 800);
    init = 1;
    auto* cat = eng::get<obj_chaseenemy>(int(zinkat));
    auto* but = eng::get<obj_chaseenemy>(int(tuxlet));
    // If either one is gone, the other stops where it is and no more prints are laid.
    if (!cat || !but) return;
    bool advanced = false;
    // Progress and timer stand still while the player is held, for example in a dialogue. At 0.6 a
    // frame, a lap takes about 167 frames.
    if (global.interact == interact::free) {
        pathProg = wrap100(pathProg + 0.6);
        timer += 1;
        advanced = true;
    }
    // Half a lap apart: with the cat at 30 the butler is at 80, on the opposite side.
    const double bprog = wrap100(pathProg + 50);
    // The old positions are needed for the headings below and must be read before the path
    // overwrites them.
    const double cx = cat->x, cy = cat->y, bx = but->x, by = but->y;
    cat->x = eng::path_get_x(cat_path, pathProg / 100);
    cat->y = eng::path_get_y(cat_path, pathProg / 100);
    but->x = eng::path_get_x(butler_path, bprog / 100);
    but->y = eng::path_get_y(butler_path, bprog / 100);
    if (!advanced) return;
    const double cdir = heading(cat->x - cx, cat->y - cy), bdir = heading(but->x - bx, but->y - by);
    // Up and left share one look, down and right the other, for both the butler and the cat.
    but->facing = (bdir == 90 || bdir == 180) ? 0 : 1;
    cat->sprite_index = spr((cdir == 90 || cdir == 180) ? "spr_zinkat_idle" : "spr_zinkat_idle_flipped");
    // timer counts moving frames in whole steps, so a print is laid on every eighth of them.
    if (std::fmod(timer, 8) != 0) return;
    const double sign = eng::irandom(1) == 0 ? -1 : 1;
    double px = 0, py = 0;
    if (cdir == 270 || cdir == 90) {
        // On the upright sides the cat goes down at x 360 and up at x 720. The print lands within
        // 10 pixels of that line, near the cat's lower edge.
        px = (cdir == 270 ? 360 : 720) + sign * eng::irandom(10);
        py = cat->y + cat->sprite_height() - 8;
    } else {
        px = cat->x + cat->sprite_width() / 2;
        // Heading 180 is the top side at y 480, heading 0 the bottom at y 840; here the print lies
        // 10 to 20 pixels off the line.
        py = (cdir == 180 ? 480 : 840) + sign * (10 + eng::irandom(10));
    }
    auto* paw = eng::instance_create<obj_zinkatPawPrint>(px, py);
    // A cat walking up, heading 90, leaves an unturned print.
    paw->image_angle = cdir - 90;
}

obj_zinkatPawPrint::obj_zinkatPawPrint() {
    sprite_index = spr("spr_zinkat_pawprint");
    image_xscale = image_yscale = 2;
    depth = 800000;
}

void obj_zinkatPawPrint::step() {
    if (con == 0) {
        bool swept = false;
        // The cat is an obj_chaseenemy too; matching the broom sprite keeps it from wiping out its
        // own prints.
        const int broom = spr("spr_npc_tuxlet_sweep_walk");
        eng::with<obj_chaseenemy>([&](obj_chaseenemy& e) {
            swept |= e.sprite_index == broom && eng::instances_overlap(*this, e);
        });
        if (obj_mainchara* p = player(); p && eng::instances_overlap(*this, *p)) swept = true;
        eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) { swept |= eng::instances_overlap(*this, c); });
        if (swept) con = 1;
    }
    if (con == 1) {
        // From full alpha this takes about 87 frames to fall below the limit and remove the print.
        image_alpha *= 0.875;
        if (image_alpha < 0.00001) instance_destroy();
    }
}

// ---- The gallery's false wall ----

void obj_controller_dw_mansion_fire_paintings::create() {
    suppress = 1;
    con = 0;
    obj_mainchara* p = player();
    // Depths are taken relative to the player: black backing at +840, wall at +800, monitor at
    // +795 and its frame at +790, so the screen sits between wall and frame.
    const double pd = p ? p->depth : 0;
    if (flag(fakewall) == 0) {
        obj_marker* k = scr_dark_marker(480, 80, spr("spr_room_dw_mansion_fire_paintings_fakewall"));
        k->image_blend = eng::c_black;
        k->depth = pd + 840;
        knockout = k->id;
        obj_marker* w = scr_dark_marker(480, 80, spr("spr_room_dw_mansion_fire_paintings_fakewall"));
        w->depth = pd + 800;
        queen_wall = w->id;
        obj_marker* f = scr_dark_marker(480, 180, spr("spr_dw_mansion_monitor_frame_centerAnchor"));
        f->depth = w->depth - 10;
        queen_monitor_frame = f->id;
        auto* m = eng::instance_create<obj_queenmonitor>(f->x, f->y);
        m->depth = w->depth - 5;
        queen_monitor = m->id;
    } else {
        // 999 matches no state in step, so the scene stays idle. It must be set before
        // open_gallery, which tests for it.
        con = 999;
        open_gallery();
    }
}

void obj_controller_dw_mansion_fire_paintings::open_gallery() {
    suppress = 0;
    auto* z = eng::instance_create<obj_overworld_bulletarea>(120, 280);
    z->image_xscale = 18;
    z->image_yscale = 2;
    if (con == 999) eng::with<obj_queenart_mona>([](obj_queenart_mona& m) { m.active = 1; });
}

// The states are separate ifs in ascending order, so one frame can pass through several: con 1
// reaches 3 in a single step.
void obj_controller_dw_mansion_fire_paintings::step() {
    if (suppress == 1)
        eng::with<obj_queenart_mona>([](obj_queenart_mona& m) { m.active = 0; });
    obj_mainchara* p = player();
    auto* mon = eng::get<obj_queenmonitor>(int(queen_monitor));
    // Starts when the middle of the player's sprite reaches x 460.
    if (con == 0 && p && p->x + p->sprite_width() / 2 >= 460) con = 1;
    if (con == 1) {
        global.interact = interact::scene;
        if (mon) mon->turnon = 1;
        con = 2;
    }
    if (con == 2) {
        take_control();
        begin_queue();
        cast_party();
        con = 2.1;
    }
    if (con == 2.1) {
        con = 3;
        queue_taunt();
    }
    if (con == 3 && queue_done()) {
        if (mon) mon->turnoff = 1;
        con = 4;
    }
    // Waits until the monitor reports it has switched off; a missing monitor counts as done.
    if (con == 4 && (!mon || (mon->turnoff == 0 && mon->con == 0))) {
        if (mon) mon->instance_destroy();
        if (eng::Instance* f = inst(queen_monitor_frame)) f->instance_destroy();
        con = 5;
        ow::sound("snd_wing");
    }
    if (con == 5) {
        eng::Instance* w = inst(queen_wall);
        // Narrows the wall by a fifth each frame, as if it turned edge-on. From a scale of 2 that
        // takes 14 frames.
        if (w && w->image_xscale > 0.1) {
            w->image_xscale = w->image_xscale * 0.8;
        } else {
            if (w) w->instance_destroy();
            con = 5.5;
        }
    }
    if (con == 5.5) {
        obj_marker* b = scr_dark_marker(480, 80, spr("spr_room_dw_mansion_fire_paintings_fakewall_back"));
        b->image_xscale = 0.1;
        b->image_yscale = 2;
        b->depth = (p ? p->depth : 0) + 80;
        // queen_wall now holds the back of the wall, so con 6 removes the right piece.
        queen_wall = b->id;
        timer = 0;
        con = 5.6;
    }
    if (con == 5.6) {
        timer += 1;
        if (timer == 5) ow::sound("snd_impact");
        eng::Instance* b = inst(queen_wall);
        // From 0.1, growing by a quarter a frame, the back passes 2 on the 14th frame at about
        // 2.27 and is then set to exactly 2.
        if (b && b->image_xscale < 2) b->image_xscale = b->image_xscale * 1.25;
        if (!b || b->image_xscale >= 2) {
            if (b) b->image_xscale = 2;
            con = 5.7;
            timer = 0;
        }
    }
    if (con == 5.7) {
        timer += 1;
        if (timer >= 15) con = 6;
    }
    if (con == 6) {
        // Control returns now, but the portraits start at con 8, after this 30-frame wait, which
        // gives the player a moment first.
        wait_then(7, 30);
        if (eng::Instance* k = inst(knockout)) k->instance_destroy();
        if (eng::Instance* b = inst(queen_wall)) b->instance_destroy();
        open_gallery();
        global.facing = 0;
        global.interact = interact::free;
        set_flag(fakewall, 1);
    }
    if (con == 8) {
        con = 99;
        eng::with<obj_queenart_mona>([](obj_queenart_mona& m) { m.active = 1; });
    }
}

void obj_controller_dw_mansion_fire_paintings::queue_taunt() {
    c_speaker("queen");
    c_msgsetloc(0, "* Oh My.^1 My Guests Have Escaped Their Rooms./%", "obj_controller_dw_mansion_fire_paintings_slash_Step_0_gml_30_0");
    c_talk_wait();
    c_pannable(1);
    c_sel(vr);
    c_walkdirect(464, 230, 12);
    c_sel(zu);
    c_walkdirect(492, 234, 12);
    c_sel(ak);
    c_walkdirect(428, 240, 12);
    // Matches the 12-frame walks above, which all start together, so the three have arrived before
    // they turn.
    c_wait(12.0);
    c_panobj(vr_actor, 4);
    c_sel(vr);
    c_facing("u");
    c_sel(zu);
    c_facing("u");
    c_sel(ak);
    c_facing("u");
    c_wait(5.0);
    c_speaker("queen");
    c_msgsetloc(0, "* Since You Are Up^1, Do Admire My Collection./", "obj_controller_dw_mansion_fire_paintings_slash_Step_0_gml_40_0");
    c_msgnextloc("* Every Portrait A Masterpiece^1, Every Masterpiece Me./", "obj_controller_dw_mansion_fire_paintings_slash_Step_0_gml_40_1");
    c_facenext("zunka", "0");
    c_msgnextloc("* We're not here to look at pictures!/", "obj_controller_dw_mansion_fire_paintings_slash_Step_0_gml_40_2");
    c_facenext("queen", "0");
    c_msgnextloc("* It Was Not A Recommendation.^1 It Was A Warning./%", "obj_controller_dw_mansion_fire_paintings_slash_Step_0_gml_40_3");
    c_talk_wait();
    c_pannable(0);
    c_actortovrell();
    c_actortocaterpillar();
    c_terminatekillactors();
}
