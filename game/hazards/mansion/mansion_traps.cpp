/*
 * Runs three field traps as step-driven state machines whose lasting results are kept in global
 * flags. The corridor controller seals the way, makes a shooter and keeps battle mode on while it
 * lives; the shooter sets virusgate_done just before it goes, which tells the controller to drop
 * the forcefields. The basement controller waits on the player's position and then on the
 * basementswitch flag. An egg hands its picture to a marker, starts a battle with it and then
 * clears its close neighbours.
 */
#include "game/hazards/mansion/mansion_traps.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/base/random_stream.h"
#include "engine/core/collision.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/battle_start.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/hazards/bullet_zone.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/save/save_slot.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

using namespace velflags;

VEL_REGISTER(obj_controller_dw_mansion_east_1f_d) {}
VEL_REGISTER(obj_ow_pobaden_mansion_east_1f_d) {}
VEL_REGISTER(obj_zinkatPobaChaser) {}
VEL_REGISTER(obj_controller_dw_mansion_b_west_2f) {}
VEL_REGISTER(obj_mazeeggbo) {}

namespace {
// Forcefields belong to a higher area; they are made and removed by name.
eng::Instance* make_forcefield(double x, double y, double xs, double ys) {
    eng::Instance* f = ow::create_named("obj_forcefield", x, y);
    if (!f) return nullptr;
    f->image_xscale = xs;
    f->image_yscale = ys;
    return f;
}

// Re-aims on each call. Within one frame's travel it lands on the target exactly and stops, as a
// full stride would overshoot: at speed 12 a gap of 10 snaps, a gap of 30 keeps moving.
void head_for(eng::Instance& self, double tx, double ty, double spd) {
    const double d = std::hypot(tx - self.x, ty - self.y);
    if (d <= spd) {
        self.set_speed(0);
        self.x = tx;
        self.y = ty;
        return;
    }
    self.motion_set(eng::point_direction(self.x, self.y, tx, ty), spd);
}

void zones_visible(bool on) {
    eng::with<obj_overworld_bulletarea>([on](obj_overworld_bulletarea& z) { z.visible = on; });
}
}  // namespace

// ---- The corridor trap ----

void obj_controller_dw_mansion_east_1f_d::create() {
    if (obj_mainchara* p = player()) startside = p->x < 200 ? "Left" : "Right";
    zones_visible(false);
}

void obj_controller_dw_mansion_east_1f_d::step() {
    obj_mainchara* p = player();
    const bool beaten = flag(virusgate_done) == 1;
    const double rw = eng::world().room_state().width;
    // First visit: both counters go to 1 together, so this can't repeat, and the beaten branch
    // below can't add a second shooter when the flag is set during the same visit.
    if (p && p->x >= 320 && !beaten && spawnedGates == 0 && spawnedPoba == 0) {
        spawnedGates = spawnedPoba = 1;
        if (eng::Instance* g = make_forcefield(200, 240, 2, 16)) leftgate = g->id;
        if (eng::Instance* g = make_forcefield(2080, 240, 2, 16)) rightgate = g->id;
        poba = eng::instance_create<obj_ow_pobaden_mansion_east_1f_d>(380, -128)->id;
    }
    // On a return after the win a shooter still comes, at once and without gates, on the side the
    // player entered by.
    if (beaten && spawnedPoba == 0) {
        const double x0 = startside == "Left" ? 380 : rw - 380 - 2 * sprite_width();
        poba = eng::instance_create<obj_ow_pobaden_mansion_east_1f_d>(x0, -128)->id;
        spawnedPoba = 1;
    }
    const bool virus = inst(poba) != nullptr;
    if (p && p->x > 200 && virus) hz_set_battlemode(1);
    if (hz_battlemode() == 1) zones_visible(true);
    // A nonzero poba that finds no instance means the shooter was destroyed, not that it was never
    // made. Zeroing it makes this cleanup run once.
    if (spawnedPoba == 1 && !virus && poba != 0) {
        hz_set_battlemode(0);
        eng::with<obj_overworld_bulletarea>([](obj_overworld_bulletarea& z) { z.instance_destroy(); });
        poba = 0;
    }
    if (beaten) ow::destroy_all("obj_forcefield");
}

obj_ow_pobaden_mansion_east_1f_d::obj_ow_pobaden_mansion_east_1f_d() {
    sprite_index = spr("spr_pobapobaden_idle");
}

void obj_ow_pobaden_mansion_east_1f_d::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0.25;
    multiplier = 2;
    scr_poba_point_party();
}

void obj_ow_pobaden_mansion_east_1f_d::step() {
    gentimer += 1;
    // Entry slide: from y -128 at 16 a frame it takes 16 frames to reach 128, drifting 64
    // sideways, so a start at x 380 ends at 444.
    if (con == 0) {
        y = y + 16;
        x = x + 4;
        if (y >= 128) {
            con = 1;
            set_hspeed(4);
        }
    } else if (con == 1) {
        scr_poba_shooter_fire(*this, timer, timermax, shotcount, gentimer, multiplier, spear);
    } else if (con == 1.5) {
        newtimer = 0;
        set_speed(0);
        set_hspeed(0);
        set_vspeed(0);
        global.interact = interact::scene;
        scr_depth(*this);
        con = 2;
    } else if (con == 2) {
        newtimer += 1;
        global.interact = interact::scene;
        scr_depth(*this);
        if (newtimer >= 45) con = 3;
    } else if (con == 3) {
        scr_depth(*this);
        global.interact = interact::scene;
        sprite_index = spr("spr_pobapobaden_hurt");
        // head_for() lands on y -128 exactly, so the test below passes in the step of arrival. con
        // 2 and 3 hold the player in scene on each frame, so interact must be freed here before
        // the instance goes.
        head_for(*this, eng::world().room_state().width / 2, -128, 12);
        if (y <= -128) {
            set_flag(virusgate_done, 1);
            ow::sound("snd_impact");
            eng::instance_create<obj_shake>(0, 0);
            global.interact = interact::free;
            instance_destroy();
        }
    }
}

obj_zinkatPobaChaser::obj_zinkatPobaChaser() { sprite_index = spr("spr_zinkat_idle_overworld"); }

void obj_zinkatPobaChaser::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0.25;
    if (auto* v = eng::find<obj_ow_pobaden_mansion_east_1f_d>()) depth = v->depth - 1;
    x = x + 46;
    y = y + 5;
}

void obj_zinkatPobaChaser::step() {
    auto* v = eng::find<obj_ow_pobaden_mansion_east_1f_d>();
    // These tests are not chained with else, so the frame that sees the shooter in con 3 also
    // starts the chase, at the shooter's own speed of 12.
    if (con == 0 && v && v->con == 3) con = 1;
    if (con == 1) con = 2;
    if (con == 2) {
        if (v)
            head_for(*this, v->x + v->sprite_width() / 2, v->y + v->sprite_height(), 12);
        else
            head_for(*this, eng::world().room_state().width / 2, -128, 12);
    }
    scr_depth(*this);
}

// ---- The basement corridor ----

void obj_controller_dw_mansion_b_west_2f::create() {
    depth = 100001;
    const int l = eng::layer_get_id("TILES_Edge_Hidden");
    if (l >= 0) eng::layer_set_visible(l, false);
    if (flag(basementswitch) == 1) instance_destroy();
}

void obj_controller_dw_mansion_b_west_2f::step() {
    obj_mainchara* p = player();
    const int l = eng::layer_get_id("TILES_Edge_Hidden");
    // Springs once, when the player has come as far left as 1920. con 1 then arms the next stage,
    // which waits for a walk back right to 2080.
    if (p && p->x <= 1920 && flag(basementswitch) == 0 && con == 0) {
        if (eng::Instance* f = make_forcefield(2280, 400, 2, 4)) {
            forcefield = f->id;
            (void)f->set_field("black_override", 1.0);
            (void)f->set_field("canttalk", true);
        }
        if (l >= 0) eng::layer_set_visible(l, true);
        con = 1;
        scr_tempsave();
    }
    if (con == 1 && p && p->x >= 2080) {
        eng::Instance* f = ow::create_named("DEVICE_FRIEND", 1340, 320);
        (void)f;
        con = 2;
    }
    eng::Instance* f = inst(forcefield);
    if (f && flag(basementswitch) == 1) {
        if (l >= 0) eng::layer_set_visible(l, false);
        f->instance_destroy();
        forcefield = 0;
    }
}

void obj_controller_dw_mansion_b_west_2f::draw() {
    if (flag(basementswitch) == 0) {
        animsiner += 1;
        eng::draw_sprite_ext(spr("spr_dw_mansion_basement_switch_on"), animsiner / 6, 320, 2280, 2, 2, 0,
                             eng::c_white, 1);
    } else {
        eng::draw_sprite_ext(spr("spr_dw_mansion_basement_switch_off"), 0, 320, 2280, 2, 2, 0, eng::c_white, 1);
    }
}

// ---- The maze egg ----

obj_mazeeggbo::obj_mazeeggbo() { sprite_index = spr("spr_eggbo_egg"); }

void obj_mazeeggbo::create() {
    image_xscale = image_yscale = 2;
    // Eggs lie close together: only the middle of one counts as touching, so neighbours
    // are not taken for the same egg.
    mask_index = spr("spr_mazeeggbo_mask");
    image_speed = 0;
    // The nudge only roughens a clutch's look. Drawn from the egg's own place, it leaves the
    // game's draws alone: a room whose eggs are made and cleared away at once (off the side
    // route) must not move the battles that come after it.
    static const double nudge[5] = {-2, 0, 0, 0, -2};
    eng::RandomStream looks = placed_stream(*this, 0xE99B0000ull);
    x = x + nudge[looks.irandom_range(0, 4)];
    y = y + nudge[looks.irandom_range(0, 4)];
    // Two eggs dropped on one spot are one egg.
    bool twin = false;
    // Needs the mask and the nudged position set above. The egg being created gives way, so the
    // one already there keeps its state.
    eng::with<obj_mazeeggbo>([&](obj_mazeeggbo& o) {
        if (&o != this && !twin && eng::instances_overlap(*this, o)) twin = true;
    });
    if (twin) {
        instance_destroy();
        return;
    }
    scr_depth(*this);
}

void obj_mazeeggbo::touched() {
    // Contact and talking both end here. con 1 with myinteract 3 is the pair that step() waits for
    // before hatching.
    if (global.interact == interact::free && con == 0) {
        global.interact = interact::scene;
        con = 1;
        myinteract = 3;
    }
}

void obj_mazeeggbo::user_event(int n) {
    if (n == uev::interactable::talk) touched();
}

void obj_mazeeggbo::alarm_event(int n) {
    if (n == 4) con += 1;
}

void obj_mazeeggbo::step() {
    if (obj_mainchara* p = player(); p && con == 0 && eng::instances_overlap(*this, *p)) touched();
    if (con == 1 && myinteract == 3 && !d_ex()) {
        // The marker takes over the egg's picture and is passed to scr_battle(). The egg stays
        // alive but unseen, because it still has to run the timer and the clean-up.
        obj_marker* m = scr_dark_marker(x, y, sprite_index);
        m->image_xscale = m->image_yscale = 2;
        m->image_index = image_index;
        m->image_speed = 0;
        m->depth = depth;
        marker = m->id;
        visible = false;
        myinteract = 0;
        ow::sound_x("snd_egg", 1, 1.4);
        con = 2;
        timer = 0;
        boss = 1;
    }
    if (con == 2) {
        timer += 1;
        // The equality makes this happen once, although con stays 2 and timer keeps rising. Alarm
        // 4 later adds 1 to con, which brings on con 3.
        if (timer == 15) {
            alarm[4] = 30;
            global.flag[battlemusic] = 2;
            scr_battle(102, 0, marker, 0, 0);
        }
    }
    if (con == 3) {
        // Eggs already hatching have boss 1 and are spared. Of the rest, one 30 across and 20 down
        // is about 36 away and goes; one 30 by 30 is about 42 away and stays.
        const double cx = x, cy = y;
        eng::with<obj_mazeeggbo>([&](obj_mazeeggbo& o) {
            if (&o != this && o.boss == 0 && std::hypot(o.x - cx, o.y - cy) <= 40) o.instance_destroy();
        });
        instance_destroy();
    }
}
