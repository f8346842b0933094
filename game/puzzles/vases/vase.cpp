/*
 * Vases that break on touch, and two rooms that answer with chasing butlers. A vase looks for
 * overlap with the player, the visible followers and the active actors; shatter() then leaves a
 * marker of shards, sets `triggered` on the hall's controller and removes the vase. The hall's
 * controller reacts by sending in two chasers and turning its patroller into a third. The
 * single-pot room instead waits until no vase is left, and keeps its progress in a flag so that a
 * return visit resumes there.
 */
#include "game/puzzles/vases/vase.h"

#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/path.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/fx/screens.h"
#include "game/hazards/chase_enemy.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/story/scene_frame.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

using namespace velflags;

VEL_REGISTER(obj_queenvase) {}
VEL_REGISTER(obj_controller_dw_mansion_east_1f_a) {}
VEL_REGISTER(obj_controller_dw_mansion_single_pot) {}

namespace {
// The shards are a marker of their own, frozen on frame 1 of the vase's sprite, so they outlast
// the vase.
obj_marker* shards_of(const eng::Instance& v) {
    obj_marker* m = scr_dark_marker(v.x, v.y, v.sprite_index);
    m->image_index = 1;
    m->image_speed = 0;
    m->depth = 800000;
    return m;
}

obj_chaseenemy* butler_chaser(double x, double y, const char* sprite, double radius, double ignoresolid) {
    auto* e = eng::instance_create<obj_chaseenemy>(x, y);
    e->myencounter = 64;
    e->sprite_index = spr(sprite);
    e->touchsprite = spr("spr_npc_tuxlet_sweep");
    e->radius = radius;
    e->ignoresolid = ignoresolid;
    e->alertcon = 0;
    e->eraser = 1;
    return e;
}

bool battle_on() { return ow::type_has_instances("obj_battleback"); }
}  // namespace

// ---- The vase ----

obj_queenvase::obj_queenvase() { sprite_index = spr("spr_queenvase"); }

void obj_queenvase::create() {
    image_speed = 0;
    // Just a vase left at the default scale of 1 is doubled; one given another size keeps it.
    if (image_xscale == 1 && image_yscale == 1) image_xscale = image_yscale = 2;
}

void obj_queenvase::step() {
    if (image_index == 0)
        scr_depth(*this);
    else
        depth = 100001;
    bool hit = false;
    if (obj_mainchara* p = player(); p && eng::instances_overlap(*this, *p)) hit = true;
    if (!hit)
        eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
            if (!hit && c.visible && eng::instances_overlap(*this, c)) hit = true;
        });
    if (!hit)
        eng::with<obj_actor>([&](obj_actor& a) {
            if (!hit && a.field("active").num() == 1 && eng::instances_overlap(*this, a)) hit = true;
        });
    if (hit) shatter();
}

void obj_queenvase::user_event(int n) {
    if (n == 0) shatter();
}

void obj_queenvase::shatter() {
    if (!is_alive()) return;  // two touches in one frame break it once
    eng::with<obj_controller_dw_mansion_east_1f_a>([](obj_controller_dw_mansion_east_1f_a& c) { c.triggered = 1; });
    image_index = 1;
    ow::sound(eng::irandom(1) == 0 ? "snd_break1" : "snd_break2");
    brokenpot = shards_of(*this)->id;
    if (in_room("room_dw_mansion_potBalance"))
        if (eng::Instance* c = find_named("obj_controller_dw_mansion_potBalance")) c->alarm[0] = 1;
    instance_destroy();
}

// ---- The patrolled east hall ----

void obj_controller_dw_mansion_east_1f_a::create() {
    obj_chaseenemy* e = butler_chaser(x, y, "spr_npc_butler", 0, 0);
    e->image_speed = 0.25;
    e->pacetype = 11;
    e->chasetype = 0;
    e->alertskip = 0;
    e->moveradius = 0;
    e->blind = 1;
    const int path = hz_chase_path("path_tuxlet");
    if (path >= 0) eng::path_start(*e, path, 6, 1, true);
    enemy2 = e->id;
    auto* v = eng::instance_create<obj_queenvase>(240, 240);
    v->image_xscale = v->image_yscale = 2;
    topleftvase = v->id;
    enemy1 = enemy3 = 0;
    triggered = topleftspawned = zunkabreak = 0;
}

void obj_controller_dw_mansion_east_1f_a::step() {
    for (double id : {enemy1, enemy2, enemy3})
        if (eng::Instance* e = inst(id)) e->image_speed = 0.25;
    if (auto* pat = eng::get<obj_chaseenemy>(int(enemy2))) {
        const double d = pat->direction();
        // Rightward or downward travel faces 1, leftward or upward 0. Other angles, such as 45,
        // leave `facing` as it was.
        if (d == 0 || d == 270) pat->facing = 1;
        if (d == 180 || d == 90) pat->facing = 0;
    }
    // `triggered` stays 1, so topleftspawned makes this happen once.
    if (triggered == 1 && topleftspawned == 0) {
        topleftspawned = 1;
        enemy1 = butler_chaser(-140, 136, "spr_npc_tuxlet_sweep", 10000, 1)->id;
        enemy3 = butler_chaser(1441, 550, "spr_npc_tuxlet_sweep", 10000, 0)->id;
        if (auto* pat = eng::get<obj_chaseenemy>(int(enemy2))) {
            // Taking the patroller off its path frees it to chase; the path would go on moving it.
            // The lines below then give it the same settings as the two newcomers.
            pat->path_index = -1;
            pat->path_speed = 0;
            pat->myencounter = 64;
            pat->sprite_index = spr("spr_npc_tuxlet_sweep");
            pat->touchsprite = spr("spr_npc_tuxlet_sweep");
            pat->radius = 10000;
            pat->ignoresolid = 0;
            pat->alertcon = 0;
        }
    }
    if (battle_on()) {
        // A battle uses up the one spawning, so a vase broken later brings no chasers; one broken
        // before this step's check has already done so above. zunkabreak holds the new object's
        // id, which keeps it to one.
        topleftspawned = 1;
        if (zunkabreak == 0) {
            auto* z = eng::instance_create<obj_caterpillarchara_zunkabreakspots>(x, y);
            z->zunkastart = 1;
            zunkabreak = z->id;
        }
    }
    // The chasers ignore solids just while near the side they came from. Both get 1 in the step
    // they spawn, at -140 and 1441, although enemy3 was created with 0; from 220 and 1240 inward
    // it returns to 0.
    if (auto* e = eng::get<obj_chaseenemy>(int(enemy1))) e->ignoresolid = e->x < 220 ? 1 : 0;
    if (auto* e = eng::get<obj_chaseenemy>(int(enemy3))) e->ignoresolid = e->x > 1240 ? 1 : 0;
}

// ---- The house rules ----

void obj_controller_dw_mansion_single_pot::create() {
    obj_marker* frame = scr_dark_marker(142, 80, spr("spr_dw_mansion_queen_monitor_frame"));
    scr_depth(*frame);
    queen_monitor_frame = frame->id;
    auto* mon = eng::instance_create<obj_queenmonitor>(frame->x + 175, frame->y + 60);
    mon->depth = frame->depth + 100;
    queen_monitor = mon->id;
    // The warning text is drawn by this controller, 10 nearer than the monitor and 90 deeper than
    // the frame, so it lies between the two.
    depth = mon->depth - 10;
    visible = true;
    const double state = flag(singlepot);
    // Flag 1 means the rules were read out, so the speech is skipped and breaking the vase still
    // counts; 2 means it is broken, which goes straight to the end state with the warning
    // flashing.
    con = state == 1 ? 3 : state == 2 ? 5 : 0;
    if (state == 2) {
        eng::with<obj_queenvase>([](obj_queenvase& v) {
            // Shards are laid directly, not through shatter(), so re-entering plays no breaking
            // sound.
            shards_of(v);
            v.instance_destroy();
        });
        if (flag(enc_singlepot) == 6) {
            obj_chaseenemy* e = butler_chaser(-146, 200, "spr_npc_tuxlet_sweep", 10000, 1);
            e->alertskip = 1;
            e->chasetype = 7;
            e->facing = 1;
            enemy1 = e->id;
        }
    }
}

void obj_controller_dw_mansion_single_pot::step() {
    obj_mainchara* p = player();
    auto* mon = eng::get<obj_queenmonitor>(int(queen_monitor));
    if (con == 0 && p && p->x > 120) con = 1;
    if (con == 1 && !d_ex()) {
        if (mon) mon->turnon = 1;
        global.interact = interact::scene;
        // Saved as the speech starts, so leaving and coming back does not repeat it.
        set_flag(singlepot, 1);
        con = 2;
    }
    if (con == 2 && !d_ex()) {
        scr_speaker("queen");
        msgsetloc(0, "* Welcome,^1 Guests,^1 To My Lovely Home./", "obj_controller_dw_mansion_single_pot_slash_Step_0_gml_20_0");
        msgnextloc("* Before You Make Yourselves Comfortable^1,&  A Few House Rules./", "obj_controller_dw_mansion_single_pot_slash_Step_0_gml_20_1");
        msgnextloc("* Rule One:^1 Wipe Your Feet./", "obj_controller_dw_mansion_single_pot_slash_Step_0_gml_20_2");
        msgnextloc("* Rule Two:^1 No Running In The Halls./", "obj_controller_dw_mansion_single_pot_slash_Step_0_gml_20_3");
        msgnextloc("* Rule Three:^1 RESPECT THE POTTERY./", "obj_controller_dw_mansion_single_pot_slash_Step_0_gml_20_4");
        msgnextloc("* Rule F0ur:^1 R3SPECT TH3 P0TT3RY.^1 ERROR:^1 DUPLICATE RULE./", "obj_controller_dw_mansion_single_pot_slash_Step_0_gml_20_5");
        msgnextloc("* That Is All.^1 Enjoy Your Stay.^1 Or Else./%", "obj_controller_dw_mansion_single_pot_slash_Step_0_gml_20_6");
        open_box(1);
        con = 3;
    }
    // Waits for the speech to close; turnoff doubles as the mark that the player has been freed,
    // so this runs once.
    if (con == 3 && !d_ex() && mon && mon->turnoff == 0) {
        mon->turnoff = 1;
        global.interact = interact::free;
    }
    if (con == 3 && !eng::exists<obj_queenvase>()) {
        set_flag(singlepot, 2);
        ow::sound("snd_b");
        obj_chaseenemy* l = butler_chaser(-146, 200, "spr_npc_tuxlet_sweep_walk", 10000, 1);
        obj_chaseenemy* r = butler_chaser(640, 200, "spr_npc_tuxlet_sweep_walk", 10000, 1);
        for (obj_chaseenemy* e : {l, r}) {
            e->alertskip = 1;
            e->chasetype = 7;
        }
        l->facing = 1;
        enemy1 = l->id;
        enemy2 = r->id;
        con = 4;
    }
    if (con == 4 && (!inst(enemy1) || !inst(enemy2))) con = 5;
}

void obj_controller_dw_mansion_single_pot::draw() {
    // `drawtimer` runs from 0 to 39: the text shows for 21 draws, 0 to 20, and is hidden for 19.
    // It counts even before `con` passes 3, so the first flash can begin partway through a cycle.
    if (con > 3 && drawtimer <= 20) {
        eng::draw_set_font(scr_trel_get_font("main"));
        eng::draw_set_halign(eng::fa_center);
        eng::draw_set_colour(eng::c_red);
        eng::draw_text_transformed(320, 138, stringsetloc("POTTERY NOT RESPECTED", "obj_controller_dw_mansion_single_pot_slash_Draw_0_gml_4_0"),
                                   2, 4, 0);
        // Alignment and colour are shared drawing state; left centred and red they would carry
        // over into whatever draws next.
        eng::draw_set_halign(eng::fa_left);
        eng::draw_set_colour(eng::c_white);
    }
    drawtimer = drawtimer + 1;
    if (drawtimer >= 40) drawtimer = 0;
}
