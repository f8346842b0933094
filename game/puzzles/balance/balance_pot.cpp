/*
 * Runs a balancing course: a pot drops onto the player's head, tilts as the player moves, and
 * breaks if it tips too far. The pot keeps its own state in `falling`, while the course controller
 * spawns it, notices when it is gone and turns the butlers into chasing enemies. Carrying it over
 * the goal line instead sets the controller's `con` to 1, which starts a chain of cutscenes that
 * also ends with the pot breaking. The flag `potbalancedone` records the outcome, 1 for a broken
 * pot and 2 for the goal, and once it is set the course is replaced on later visits by a simpler
 * controller.
 */
#include "game/puzzles/balance/balance_pot.h"

#include <cmath>
#include <vector>

#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/battle/present/backdrop.h"
#include "game/content/npc/mansion_objects.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/master.h"
#include "game/cutscene/scenes.h"
#include "game/hazards/chase_enemy.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/puzzles/vases/vase.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

using namespace velflags;

VEL_REGISTER(obj_balancepot) {}
VEL_REGISTER(obj_controller_dw_mansion_potBalance) {}
VEL_REGISTER(obj_racingline) {}
VEL_REGISTER(obj_controller_potparadise) {}

namespace {
obj_balancepot* the_pot() { return eng::find<obj_balancepot>(); }
}  // namespace

// ---- The pot ----

obj_balancepot::obj_balancepot() { sprite_index = spr("spr_balancepot"); }

void obj_balancepot::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    visible = false;
}

// One step of the fall, run from end_step() while `falling` is 1. Whoever sets that state must
// also set `remy` to the starting height, since the pot breaks 60 pixels below it.
void obj_balancepot::fall_step() {
    obj_mainchara* p = player();
    global.interact = interact::scene;
    global.facing = 0;
    set_vspeed(vspeed() + 2);
    // The tilt grows by a sixteenth each step, so 96 becomes 102. With a balance of 0, as after
    // the goal, it stays upright and drops straight down.
    balance += balance / 16;
    image_angle = balance;
    if (balance > 0) set_hspeed(hspeed() - 1);
    if (balance < 0) set_hspeed(hspeed() + 1);
    (void)p;
    if (y >= remy + 60) {
        ow::sound(eng::irandom(1) == 0 ? "snd_break1" : "snd_break2");
        obj_marker* m = scr_dark_marker(x, y, sprite_index);
        m->image_index = 1;
        m->image_speed = 0;
        m->depth = 800000;
        falling = 2;
        // Control returns only if the controller has not set `con`; during the success scene it
        // stays locked.
        if (con == 0) global.interact = interact::free;
        // Leaves a 2 from the goal line in place.
        if (flag(potbalancedone) == 0) set_flag(potbalancedone, 1);
        visible = false;
        instance_destroy();
    }
}

// A state machine on `falling`: -2 hidden and waiting, -1 dropping in, 0 balancing, 1 falling, 2
// broken, 3 held still for the success scene, -99 suspended by a battle.
void obj_balancepot::end_step() {
    obj_mainchara* p = player();
    if (!p) return;
    depth = p->depth - 10;
    image_xscale = image_yscale = 2;
    if (falling == -2) {
        visible = false;
        if (p->y >= 240 && global.interact == interact::free) {
            // Starts 80 pixels above the top of the view so that it comes in from off screen.
            y = cameray() - 80;
            visible = true;
            falling = -1;
        }
    } else if (falling == -1) {
        global.interact = interact::scene;
        x = p->x + 20;
        // Drops 10 a step while the player is locked in place, then settles 5 pixels below the
        // player's y.
        if (y <= p->y) y = y + 10;
        if (y > p->y) {
            global.interact = interact::free;
            global.facing = 0;
            falling = 0;
            y = p->y + 5;
            ow::sound("snd_noise");
        }
    } else if (falling == 0) {
        // The balance stands still during dialogue and other scenes, as the tilt changes only with
        // free movement.
        if (global.interact == interact::free) {
            const double old = x;
            x = p->x + 20;
            y = p->y + 5;
            const double dx = x - old;
            // Eases the self-driven tilt in over about 50 steps, giving the player time to adjust.
            if (inittimer < 1) inittimer += 0.02;
            // The first pass only records a position, so the jump to the player's head does not
            // count as movement.
            if (init == 1) {
                if (dx != 0) {
                    // Moving 4 pixels right adds 0.25 to the speed and 1 to the tilt. The tilt
                    // then feeds on itself in the lines below, so standing still does not level
                    // it; the player must step against it.
                    balancespeed += dx / 16;
                    balance += dx / 4;
                }
                // Above a speed of 3 the tilt stops adding to it, though the player's own movement
                // still can.
                if (std::abs(balancespeed) < 3) balancespeed += balance / 192;
                balance += (balance / 64) * inittimer;
                balance += (balancespeed / 2) * inittimer;
                image_angle = balance;
            }
            init = 1;
            if (std::abs(balance) >= 90) {
                falling = 1;
                remy = y;
            }
        }
    } else if (falling == 3) {
        set_vspeed(0);
        x = p->x + 20;
        y = p->y + 10;
    }
    if (falling == 1) fall_step();
    // fall_step() may just have destroyed the pot, and its state must not be touched after that.
    if (!is_alive()) return;
    // A battle freezes the pot where it is; it picks up again afterwards.
    if (eng::exists<obj_battleback>()) {
        // Saved only on the first step of the battle. Later steps would store -99 itself, and the
        // pot would never leave the suspended state.
        if (falling != -99) memfalling = falling;
        falling = -99;
        set_speed(0);
    } else if (falling == -99) {
        falling = memfalling;
    } else {
        memfalling = falling;
    }
}

// ---- The course ----

void obj_controller_dw_mansion_potBalance::create() {
    // A recorded encounter counts as a finished attempt even if the pot's own flag was not set.
    if (flag(enc_potbalance) != 0) set_flag(potbalancedone, 1);
    if (flag(potbalancedone) == 0) {
        // The vases are collected first and destroyed afterwards, so the list is not changed while
        // it is being walked.
        std::vector<obj_queenvase*> low;
        eng::with<obj_queenvase>([&](obj_queenvase& v) {
            if (v.y > 540) low.push_back(&v);
        });
        for (obj_queenvase* v : low) v->instance_destroy();
    } else {
        eng::with<obj_npc_butler>([](obj_npc_butler& b) { b.instance_destroy(); });
        eng::instance_create<obj_controller_potparadise>(x, y);
        instance_destroy();
    }
}

void obj_controller_dw_mansion_potBalance::alarm_event(int n) {
    if (n == 0) chase();
    // Used for states 5 and 12, which set this alarm to 30 and wait for it to move them on.
    if (n == 1) con += 1;
}

// Replaces each butler with an enemy at its place. It runs whenever the pot is gone, so after the
// success scene too, where `con` is not 0 and control therefore stays with the cutscene.
void obj_controller_dw_mansion_potBalance::chase() {
    std::vector<obj_npc_butler*> butlers;
    eng::with<obj_npc_butler>([&](obj_npc_butler& b) { butlers.push_back(&b); });
    for (obj_npc_butler* b : butlers) {
        const bool left = b->image_xscale < 0;
        // A mirrored butler extends to the other side of its origin, hence the different offset.
        auto* e = eng::instance_create<obj_chaseenemy>(left ? b->x - 100 : b->x - 36, b->y);
        e->myencounter = 56;
        e->sprite_index = spr("spr_npc_tuxlet_sweep_walk");
        e->touchsprite = spr("spr_npc_tuxlet_sweep");
        if (left) e->facing = 1;
        e->radius = 10000;
        e->ignoresolid = 0;
        e->alertcon = 0;
        e->eraser = 1;
        e->noAlertSound = 1;
        e->frozen = 0;
        e->offscreen_frozen = 0;
        b->instance_destroy();
    }
    ow::sound("snd_b");
    // Ends the condition in step() that keeps setting the alarm, so the chase starts only once.
    spawnVase = 2;
    triggered = 1;
    if (con == 0) global.interact = interact::free;
}

void obj_controller_dw_mansion_potBalance::step() {
    eng::with<obj_npc_butler>([](obj_npc_butler& b) {
        // The negative scale mirrors the butlers in these two areas, and chase() later reads its
        // sign to choose the enemy's facing.
        if ((b.x <= 700 && b.y <= 650) || (b.x <= 400 && b.y > 900)) b.image_xscale = -2;
    });
    obj_mainchara* p = player();
    if (triggered == 0 && p && p->y + p->sprite_height() >= 520 && spawnVase == 0) {
        eng::instance_create<obj_balancepot>(x, y);
        spawnVase = 1;
    }
    if (readtrigger == 0 && eng::exists<obj_npc_room>()) {
        // The butlers along the course count as much as the guests.
        int talked = 0;
        eng::with<obj_npc_room>([&](obj_npc_room& n) {
            if (n.field("talked").num() != 0) ++talked;
        });
        if (talked >= 8) readtrigger = 1;
    }
    // spawnVase 1 means a pot was made, so its absence can only mean that it is gone.
    if (spawnVase == 1 && !the_pot()) alarm[0] = 1;
    if (con >= 1) success();
}

// The states are separate ifs in ascending order, so one call can pass through several: 1 runs
// straight into 2, and 3 through 4 to 5.
void obj_controller_dw_mansion_potBalance::success() {
    obj_balancepot* pot = the_pot();
    obj_mainchara* p = player();
    if (con == 1) {
        if (pot) {
            // State 3 ends the balancing and leaves `image_angle` alone, which lets the wobble
            // further down set it directly.
            pot->falling = 3;
            pot->balance = 0;
            pot->image_angle = 0;
        }
        global.interact = interact::scene;
        ow::sound("snd_noise");
        timer = 0;
        con = 2;
    }
    if (con == 2) {
        timer += 1;
        if (timer == 30) {
            eng::with<obj_npc_butler>([](obj_npc_butler& b) {
                b.sprite_index = spr("spr_npc_butler_clap");
                b.image_speed = 0.25;
                b.normalanim = 3;
                b.remanimspeed = 0.25;
            });
            ow::sound("snd_applause");
        }
        if (timer >= 72) con = 3;
    }
    if (con == 3) {
        cutscene_master = scr_cutscene_make(*this)->id;
        scr_maincharacters_actors(*this);
        con = 4;
    }
    if (con == 4 && p) {
        // Tells fall_step() not to give control back when the pot breaks.
        if (pot) pot->con = 1;
        con = 5;
        alarm[1] = 30;
        c_sel(zu);
        c_walkdirect(p->x + 35, p->y - 14, 14);
        c_sel(ak);
        c_walkdirect(p->x + 120, p->y - 7, 20);
        // One step after Akwen's 20-step walk, so the turn does not come in the middle of it.
        c_delayfacing(21, "l");
        c_wait(14.0);
        c_sel(zu);
        c_facing("l");
        c_speaker("zunka");
        c_msgsetloc(0, "* Look at you go,^1 Vrell!/%", "obj_controller_dw_mansion_potBalance_slash_Step_0_gml_40_0");
        c_talk_wait();
        c_wait(6.0);
        c_sel(zu);
        c_addxy(-4, 2);
        c_sprite(spr("spr_zunka_kick"));
        c_animate(0, 2, 0.1);
        c_wait(10.0);
        c_sel(vr);
        c_shakeobj();
        c_soundplay("snd_damage");
        c_wait(15.0);
        c_sel(zu);
        c_addxy(4, -2);
        c_facing("l");
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    if (con == 6 && !eng::exists<obj_cutscene_master>()) {
        // The pot wobbles one degree a step: up to 7, down to -7 and back to 0.
        if (pot && pot->image_angle < 7) pot->image_angle = pot->image_angle + 1;
        else con = 7;
    }
    if (con == 7 && pot) {
        if (pot->image_angle > -7) pot->image_angle = pot->image_angle - 1;
        else con = 8;
    }
    if (con == 8 && pot) {
        if (pot->image_angle < 0) {
            pot->image_angle = pot->image_angle + 1;
        } else {
            timer = 0;
            con = 9;
        }
    }
    if (con == 9) {
        timer += 1;
        if (timer == 15 && pot) {
            pot->falling = 1;
            // Needed before the fall begins, as the breaking height is measured from here.
            pot->remy = pot->y;
        }
        if (!the_pot() && timer > 15) con = 10;
    }
    if (con == 10) {
        cutscene_master = scr_cutscene_make(*this)->id;
        scr_maincharacters_actors(*this);
        con = 11;
    }
    if (con == 11) {
        con = 12;
        alarm[1] = 30;
        c_sel(zu);
        c_sprite(spr("spr_zunka_surprised"));
        c_emote("!", 30);
        c_shakeobj();
        c_sel(ak);
        c_sprite(spr("spr_akwen_surprised"));
        c_emote("!", 30);
        c_shakeobj();
        c_wait(30.0);
        c_sel(ak);
        c_imageindex(1);
        // Only an actor standing below y 1140 needs the extra walk up before going right.
        if (eng::Instance* z = inst(zu_actor); z && z->y > 1140) {
            c_sel(zu);
            c_walkdirect(z->x, 1078, 10);
            c_wait(10.0);
        }
        c_sel(zu);
        c_walk("r", 16, 20);
        c_wait(30.0);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    }
    if (con == 13 && !eng::exists<obj_cutscene_master>()) {
        if (auto* z = caterpillar_named("zunka")) z->image_alpha = 0;
        if (auto* a = caterpillar_named("akwen")) {
            a->target = 12;
            scr_caterpillar_interpolate(*a);
        }
        global.interact = interact::free;
        con = 14;
    }
    if (con == 14) con = 15;
    if (con >= 15 && p)
        if (auto* z = caterpillar_named("zunka")) {
            // Repeated every step from here on, keeping the now transparent follower 60 pixels to
            // the player's right.
            z->x = p->x + 60;
            z->y = p->y;
        }
}

// ---- The floor lines ----

obj_racingline::obj_racingline() { sprite_index = spr("spr_racingline"); }

void obj_racingline::create() {
    depth = 800000;
    if (flag(potbalancedone) != 0) instance_destroy();
}

void obj_racingline::step() {
    // Lines without the "goal" tag do nothing in step().
    if (!extflag.is_string() || extflag.str() != "goal") return;
    obj_mainchara* p = player();
    if (con == 0 && p && the_pot() && eng::instances_overlap(*this, *p)) {
        con = 1;
        // Set before the pot breaks, so that fall_step() finds a value other than 0 and does not
        // write 1.
        set_flag(potbalancedone, 2);
    }
    if (con == 1) {
        auto* c = eng::find<obj_controller_dw_mansion_potBalance>();
        // Hands over only to an idle controller; until then the line stays in state 1 and tries
        // again each step.
        if (c && c->con == 0) {
            c->con = 1;
            con = 2;
        }
    }
}

// ---- Afterwards ----

void obj_controller_potparadise::step() {
    obj_mainchara* p = player();
    if (con == 0 && p && eng::instance_place<obj_triggervolume>(*p, p->x, p->y)) con = 1;
    if (con == 1) {
        kicker = eng::instance_create<obj_caterpillarchara_zunkabreakspots>(x, y)->id;
        con = 2;
    }
    // Allows one kicker at a time; after it is gone, touching a trigger volume creates the next.
    if (con == 2 && !inst(kicker)) con = 0;
}
