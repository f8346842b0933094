/*
 * Moves the ridden table, scatters what it touches, and starts and ends the ride through the
 * dining hall. Each begin step turns held keys and a self-growing vertical speed into motion,
 * while collisions pass lids to the knocked-platter effect and the end marker to the hall's
 * controller. Pausing is shared through `global.interact`: the table copies it into `vertState`
 * and parks its speeds until play is free again. The hall controller advances by `con`: it sets up
 * the ride at 0, waits at 1 for the table's collision to write 2, queues the dismount scene, and
 * cleans up once that scene has written 4 and ended.
 */
#include "game/puzzles/shellgame/dogtable.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/core/sideb.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/fx/castle_props.h"
#include "game/hazards/solids.h"
#include "game/overworld/camera.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/puzzles/shellgame/dining3.h"
#include "game/puzzles/shellgame/saucer.h"
#include "game/state/globals.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

using namespace velflags;

VEL_REGISTER(obj_dogtable_controlled) {
    f.collision<obj_saucer>(&obj_dogtable_controlled::on_lid);
    f.collision<obj_solidenemy>(&obj_dogtable_controlled::on_end);
}
VEL_REGISTER(obj_saucerTable_knocked) {}
VEL_REGISTER(obj_scarableTuxlet) { f.collision<obj_dogtable_controlled>(&obj_scarableTuxlet::on_table); }
VEL_REGISTER(obj_controller_dininghall) {}

namespace {
bool in_hall() { return eng::exists<obj_controller_dininghall>(); }

void dust(double x, double y, double depth) {
    auto* d = eng::instance_create<obj_slidedust>(x, y);
    d->depth = depth;
}

double sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}  // namespace

// The table paints the riders itself in draw(), so the real player and followers have to be hidden
// during a ride or they would appear twice.
void dogtable_riders_visible(bool on) {
    if (obj_mainchara* p = player()) p->visible = on;
    eng::with<obj_caterpillarchara>([on](obj_caterpillarchara& c) { c.visible = on; });
}

// ---- The ridden table ----

obj_dogtable_controlled::obj_dogtable_controlled() {
    // The tiny upward speed matters: begin_step() grows speed by its sign, and a speed of exactly
    // zero has no sign and would stay zero.
    sprite_index = spr("spr_dogtable_table");
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0;
    set_vspeed(-0.1);
    vrlspr = default_sprite(0);
    zuspr = default_sprite(1);
    akspr = default_sprite(2);
}

int obj_dogtable_controlled::default_sprite(int rider) {
    static const char* names[3] = {"spr_vrell_dogtable", "spr_zunka_dogtable", "spr_akwen_dogtable"};
    return spr(names[rider]);
}

// Sideways speed builds geometrically: from rest the first step gives 1.2, then 1.44, and the 16th
// held step reaches the limit of 16. Turning round drops the old speed at once instead of braking
// through zero. The `maxvspeed` chosen here is first used on the next step, because begin_step()
// has already updated the vertical speed.
void obj_dogtable_controlled::steer(bool hall) {
    const bool l = left_h(), r = right_h();
    if (l) {
        if (hsp >= 0) hsp = -1;
        hsp *= 1.2;
        // Steering outside the hall lowers the vertical cap to 18, and letting go raises it to 36.
        // In the hall the cap is left as it was, so it stays at its initial 24 until the first
        // step without a side key.
        if (!hall) maxvspeed = halfmaxvspeed;
        if (std::fmod(ctimer, 4) == 0) dust(x - 34, y, depth + 100);
    } else if (r) {
        if (hsp <= 0) hsp = 1;
        hsp *= 1.2;
        if (!hall) maxvspeed = halfmaxvspeed;
        if (std::fmod(ctimer, 4) == 0) dust(x + 34, y, depth + 100);
    } else {
        hsp = std::fabs(hsp) > 0.1 ? hsp * 0.9 : 0;
        maxvspeed = realmaxvspeed;
        if (std::fmod(ctimer, 4) == 0) {
            dust(x - 34, y, depth + 100);
            dust(x + 34, y, depth + 100);
        }
    }
    // The left branch has already run when both keys are held, so its push has to be cancelled
    // here.
    if (l && r) {
        hsp = 0;
        if (!hall) maxvspeed = halfmaxvspeed;
    }
    hsp = std::clamp(hsp, -16.0, 16.0);
    set_hspeed(hsp);
    // Looks one step ahead so the table turns before it enters the block; hitting at 16 sends it
    // back at 8.
    if (eng::place_meeting<obj_solidblock>(*this, x + hspeed(), y)) {
        hsp = -hsp / 2;
        set_hspeed(hsp);
    }
}

void obj_dogtable_controlled::begin_step() {
    ctimer += 1;
    const bool hall = in_hall();
    // `vertState` was computed at the end of the previous step, so a pause or release takes effect
    // one step after `global.interact` changes.
    if (vertState == 0) {
        if (pauseInit == 1) {
            set_vspeed(memvspeed);
            hsp = memhsp;
            set_hspeed(memhspeed);
            pauseInit = 0;
        }
        double v = vspeed();
        // Speed grows by 1 a step and is cut by a tenth once over the cap, so it saws just below
        // it instead of settling. With a cap of 24, -23.1 becomes -24.1 and is cut at once to
        // -21.69. A cap that drops suddenly is approached over several steps for the same reason.
        if (std::fabs(v) < maxvspeed) v += sgn(v);
        if (std::fabs(v) > maxvspeed) v *= 0.9;
        set_vspeed(v);
        // Outside the hall a block above or below reverses the table at full speed, and the
        // sign-based growth then carries on the other way. In the hall this is skipped, and
        // on_end() is what stops the run.
        if (!hall && eng::place_meeting<obj_solidblock>(*this, x, y + vspeed())) set_vspeed(-vspeed());
        steer(hall);
    } else {
        // The speeds are saved on the first paused step only; saving again later would overwrite
        // them with the zeros set below.
        if (pauseInit == 0) {
            memvspeed = vspeed();
            memhsp = hsp;
            memhspeed = hspeed();
            pauseInit = 1;
        }
        set_vspeed(0);
        hsp = 0;
        set_hspeed(0);
    }
    // While riding, the hidden player is carried along with the table. Once `drawtype` is set the
    // table leaves the player alone, so a scene can place everyone.
    if (drawtype == 0) {
        scr_depth(*this);
        if (obj_mainchara* p = player()) {
            p->x = x - 24;
            p->y = y - 60;
        }
    }
    // This overwrites `vertState` every step, so code that stops the table by hand must also set
    // `global.interact`, as on_lid() and on_end() do.
    vertState = global.interact != interact::free ? 1 : 0;
}

void obj_dogtable_controlled::on_lid(obj_saucer& lid) {
    if (!lid.is_alive()) return;
    const bool room3 = eng::exists<obj_controller_dining3>();
    // Counted before the knock, so this lid is one of the 15. The key appears where it stood, and
    // the position must be read before the lid is destroyed.
    if (room3 && eng::count<obj_saucer>() == 15) {
        obj_marker* k = scr_dark_marker(lid.x, lid.y, spr("spr_ch2_gimmick_saucer_key"));
        eng::with<obj_controller_dining3>([&](obj_controller_dining3& c) {
            c.key = k->id;
            if (c.dogcon == 70) c.dogcon = 71;
        });
    }
    dogtable_knock(lid);
    if (room3) {
        // Each lid costs a quarter of the vertical speed, 24 falling to 18, which begin_step()
        // then wins back by 1 a step. The count below comes after the knock. Speeds are not
        // cleared here, so the pause stores them for a later resume.
        set_vspeed(vspeed() * 0.75);
        if (eng::count<obj_saucer>() == 14) {
            vertState = 1;
            global.interact = interact::scene;
        }
    }
}

void obj_dogtable_controlled::on_end(obj_solidenemy&) {
    // Contact can last several steps; the guard keeps the hand-over to the controller from being
    // repeated.
    if (vertState != 0) return;
    auto* c = eng::find<obj_controller_dininghall>();
    if (!c) return;
    vertState = 1;
    global.interact = interact::scene;
    // The controller's step() waits for `con` 2 and finds the table through `remdog`. With the
    // speeds zeroed as well, the pause saves zeros, so nothing is left to resume.
    c->con = 2;
    c->remdog = id;
    hsp = 0;
    set_hspeed(0);
    set_vspeed(0);
}

void obj_dogtable_controlled::draw() {
    // Despite its name this is the dog's running frame number: at 0.25 per draw, a picture lasts
    // four draws.
    dogimagespeed += 0.25;
    const bool riding = vertState == 0;
    const bool l = riding && left_h(), r = riding && right_h();
    double tilt = 0, akoff = 0, zuoff = 0;
    // The outer riders follow the tilt: steering left lowers the left one by 8 and raises the
    // right one by 8. Holding both keys leaves the table level, matching steer().
    if (l && !r) {
        tilt = 15;
        akoff = 8;
        zuoff = -8;
    } else if (r && !l) {
        tilt = -15;
        akoff = -8;
        zuoff = 8;
    }
    // Unless `drawcustom` is set, the defaults are restored on each draw, so a sprite written from
    // elsewhere would not last.
    if (drawcustom == 0) {
        vrlspr = default_sprite(0);
        zuspr = default_sprite(1);
        akspr = default_sprite(2);
    }
    eng::draw_sprite_ext(spr("spr_dog_walk"), dogimagespeed, x, y + 24, 2, 2, 0, eng::c_white, 1);
    // With `drawtype` set the riders are left out, because scene actors stand in for them.
    if (drawtype != 0) {
        eng::draw_sprite_ext(sprite_index, 0, x, y, 2, 2, 0, eng::c_white, 1);
        return;
    }
    eng::draw_sprite_ext(sprite_index, 0, x, y, 2, 2, tilt, eng::c_white, 1);
    eng::draw_sprite_ext(int(akspr), 1, x - 60, y - 76 + akoff, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(int(zuspr), 0, x + 12, y - 82 + zuoff, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(int(vrlspr), 0, x - 21, y - 60, 2, 2, 0, eng::c_white, 1);
}

// ---- Knocked platters ----

void dogtable_knock(obj_saucer& lid) {
    eng::instance_create<obj_saucerTable_knocked>(lid.x + 25, lid.y + 34);
    lid.instance_destroy();
}

obj_saucerTable_knocked::obj_saucerTable_knocked() {
    sprite_index = spr("spr_saucer");
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0;
    image_index = 0;
}

void obj_saucerTable_knocked::create() {
    snd_play(111);
    scr_depth(*this);
}

void obj_saucerTable_knocked::step() {
    // The table's motion is sampled once, on the first step, so later turns of the table don't
    // bend the flight. The directions hold raw speeds, of which only the sign is used; a zero is
    // replaced at random so the platter still leaves diagonally.
    if (con == 0) {
        if (auto* t = eng::find<obj_dogtable_controlled>()) {
            verticalDirection = t->vspeed();
            spd = std::fabs(t->vspeed());
            horizontalDirection = hsp = t->hspeed();
        }
        if (verticalDirection == 0) verticalDirection = eng::choose(-1.0, 1.0);
        if (horizontalDirection == 0) horizontalDirection = eng::choose(-1.0, 1.0);
        con = 1;
    }
    if (spd == 0) spd = 8 + eng::random(8);
    // The table's sideways speed is added on top of the diagonal: with the table at -20 vertically
    // and 5 sideways, the platter moves 25 right and 20 up per step.
    x = x + spd * sgn(horizontalDirection) + hsp;
    y = y + spd * sgn(verticalDirection);
    image_angle = image_angle + (verticalDirection < 0 ? spd : -spd);
    timer += 1;
    // Fading starts on step 16. From full opacity, 13 multiplications by 0.7 give about 0.0097, so
    // the platter is removed on step 28.
    if (timer >= 16) image_alpha = image_alpha * 0.7;
    scr_depth(*this);
    if (image_alpha < 0.01) instance_destroy();
}

// ---- The hall's butlers ----

obj_scarableTuxlet::obj_scarableTuxlet() {
    sprite_index = spr("spr_npc_tuxlet_down");
    image_yscale = 2;
    image_speed = 0.25;
}

void obj_scarableTuxlet::create() {
    // A scale of 1 means the placement left it alone. Other values, including negative ones that
    // mirror the butler, are kept, since step() reads the sign to choose the direction of flight.
    if (image_xscale == 1) image_xscale = 2;
    if (flag(dininghalldone) == 1) instance_destroy();
}

void obj_scarableTuxlet::step() {
    if (init == 0) {
        dir = image_xscale > 0 ? "left" : "right";
        init = 1;
    }
    const bool left = dir == "left";
    if (con == 0) {
        distance = 999;
        if (auto* t = eng::find<obj_dogtable_controlled>()) {
            // Distance from the table's origin to the nearest edge of the butler's box, 0 on an
            // axis where they overlap. For a box from 100 to 140, a table at 90 gives 10 and one
            // at 120 gives 0. Without a table the 999 above exceeds the default range of 400, so
            // the butler stays put.
            const double dx = std::max({bbox_left() - t->x, 0.0, t->x - bbox_right()});
            const double dy = std::max({bbox_top() - t->y, 0.0, t->y - bbox_bottom()});
            distance = std::sqrt(dx * dx + dy * dy);
        }
        if (distance <= distancechecker) con = 1;
    }
    if (con == 1) {
        sprite_index = spr("spr_npc_tuxlet_scared");
        set_hspeed(left ? -10 : 10);
        set_vspeed(-4);
        image_speed = 0.25;
        con = 2;
    }
    // The butler is pinned at the edge, which keeps this condition true, so the fade repeats each
    // step until it is removed.
    if (con == 2 && ((left && x <= 20) || (!left && x >= 640))) {
        x = left ? 20 : 640;
        set_hspeed(0);
        set_vspeed(0);
        image_speed = 0;
        image_alpha = image_alpha * 0.6;
        if (image_alpha < 0.01) instance_destroy();
    }
    if (con == 70) {
        x = x + 16 * horizontalDirection;
        y = y - 32;
        image_angle = image_angle + 16;
        timer += 1;
        if (timer > 30) image_alpha = image_alpha * 0.9;
        if (image_alpha < 0.1) instance_destroy();
    }
    scr_depth(*this);
}

void obj_scarableTuxlet::on_table(obj_dogtable_controlled&) {
    // States 69 and 70 mean it has already been hit; without this, lasting contact would replay
    // the sound and restart the flight timer.
    if (con >= 69) return;
    snd_play(111);
    con = 69;
    horizontalDirection = dir == "left" ? -1 : 1;
    verticalDirection = -1;
    set_hspeed(0);
    sprite_index = spr("spr_tuxlet_cannonball");
    timer = 0;
    con = 70;
}

// ---- The dining hall ----

double obj_controller_dininghall::start_y() { return eng::world().room_height() - 120; }

void obj_controller_dininghall::create() {
    if (scr_sideb_get_phase() == 3) {
        instance_destroy();
        return;
    }
    if (flag(dininghalldone) == 1) {
        // No branch of step() matches this value, so a finished hall doesn't start the ride again.
        con = 28980;
        for (int i = 0; i < 7; ++i) {
            obj_marker* s = scr_dark_marker(166 + 104 * i, 364, spr("spr_saucershadow"));
            s->image_alpha = 0.25;
            s->depth = 890000;
        }
    }
}

void obj_controller_dininghall::step() {
    if (con == 0) {
        // The end marker has no picture of its own; the table needs its outline to hit it.
        eng::with<obj_solidenemy>([](obj_solidenemy& e) { e.sprite_index = spr("spr_solidblock"); });
        ow::destroy_all("obj_camera_area");
        eng::with<obj_camera_advanced>([](obj_camera_advanced& c) {
            c.targetYRelative[0] = -180;
            c.lerpTime[0] = 2;
            c.panSpeedInit[0] = 32;
            c.panSpeedMax[0] = 36;
        });
        // Each lid's collider is an obj_solidblock, which steer() bounces off, so the table would
        // be turned away beside the lids. Clearing the stored id keeps the lid from referring to a
        // deleted block.
        eng::with<obj_saucer>([](obj_saucer& s) {
            safe_delete(s.collider);
            s.collider = eng::noone;
        });
        dogtable_riders_visible(false);
        auto* t = eng::instance_create<obj_dogtable_controlled>(320, start_y());
        t->set_vspeed(-16);
        dogtable = t->id;
        con = 1;
    }
    // Raised from inside the queued scene and lowered here, so the three plates are dropped once.
    if (tablespawn) {
        for (double px : {166.0, 270.0, 374.0}) eng::instance_create<obj_saucer_dining3Spawner>(px, 320);
        tablespawn = false;
    }
    if (con == 2) {
        for (int i = 0; i < 3; ++i) {
            obj_marker* s = scr_dark_marker(166 + 104 * i, 364, spr("spr_saucershadow"));
            s->image_alpha = 0.25;
            s->depth = 890000;
        }
        dogtable_riders_visible(false);
        global.interact = interact::scene;
        scr_cutscene_make(*this);
        scr_maincharacters_actors(*this);
        // The table must stop drawing the riders now that actors take their places.
        eng::with<obj_dogtable_controlled>([](obj_dogtable_controlled& t) { t.drawtype = 1; });
        dog = remdog;
        if (auto* d = inst(dog)) {
            memx = d->x;
            memy = d->y;
        }
        con = 3;
    }
    if (con == 3) {
        // The block below only queues commands, so `con` leaves 3 at once; otherwise the whole
        // scene would be queued again on the next step.
        con = -999;
        eng::Instance* d = inst(dog);
        const double tx = memx, ty = memy;
        c_soundplay(62.0);
        if (d) {
            d->x = tx;
            d->y = ty;
            d->depth = 890000;
        }
        c_shake();
        // These offsets match the rider positions in obj_dogtable_controlled::draw(), so the
        // change from drawn riders to actors doesn't show as a jump.
        c_sel(vr);
        c_setxy(tx - 21, ty - 60);
        c_sel(ak);
        c_setxy(tx - 60, ty - 76);
        c_sel(zu);
        c_setxy(tx + 12, ty - 82);
        c_sel(vr);
        c_jump_sprite(300, 230, 20, 30, spr("spr_vrell_jump_land"), spr("spr_vrell_land"));
        c_sel(ak);
        c_jump_sprite(254, 190, 20, 30, spr("spr_akwen_jump_land"), spr("spr_akwen_land"));
        c_sel(zu);
        c_jump_sprite(338, 186, 20, 30, spr("spr_zunka_jump_land"), spr("spr_zunka_land"));
        c_wait(30.0);
        if (d) c_var_lerp_instance(d->id, "x", tx, 704, 16);
        c_wait(6.0);
        c_var_instance(id, "tablespawn", eng::Value(true));
        c_wait(6.0);
        c_sel(ak);
        c_facing("r");
        c_sel(vr);
        c_facing("u");
        c_sel(zu);
        c_facing("d");
        c_wait(15.0);
        c_sel(zu);
        c_facing("d");
        c_sel(ak);
        c_facing("r");
        c_wait(10.0);
        c_speaker("zunka");
        c_msgsetloc(0, "\\EA* Vrell!^1 Was that AWESOME or what!?/", "obj_controller_dininghall_slash_Step_0_gml_1_0");
        c_facenext("akwen", "K");
        c_msgnextloc("\\EK* It was...^1 minus the destruction./%", "obj_controller_dininghall_slash_Step_0_gml_1_1");
        c_talk_wait();
        c_sel(zu);
        c_facing("d");
        c_sel(ak);
        c_facing("d");
        c_wait(6.0);
        c_speaker("akwen");
        c_msgsetloc(0, "\\E2* Come on,^1 Vrell!^1 We're almost at the third floor!/%", "obj_controller_dininghall_slash_Step_0_gml_2_0");
        c_talk_wait();
        c_sel(vr);
        c_facing("d");
        c_var_instance(id, "con", 4.0);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    // The scene writes 4 before its closing commands have run, so the controller also waits for
    // the cutscene master to vanish before removing the table and giving back control.
    if (con == 4 && !eng::exists<obj_cutscene_master>()) {
        ow::destroy_all("obj_dogtable_controlled");
        dogtable_riders_visible(true);
        set_flag(menulock, 0);
        global.interact = interact::free;
        set_flag(dininghalldone, 1);
        con = 5;
    }
}
