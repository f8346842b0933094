// The shell-game rooms' controllers (the key flies from the plate into the lock and bursts
// it) and the plates corridor, whose last unopened plate holds the chest.
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/content/npc/mansion_objects.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/fx/forcefield.h"
#include "game/hazards/saucer.h"
#include "game/overworld/chests.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/puzzles/shellgame/saucer.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_room_mansion_east_2f_a) { shellgame_room::fields(f); }
VEL_REGISTER(obj_ch2_room_mansion_2f_shortcut) { shellgame_room::fields(f); }
VEL_REGISTER(obj_ch2_room_mansion_east_2f_c_a) {}

namespace {

// The game's own plates stand left of 520; the hall's table plates further right.
template <class F>
void each_game_plate(F fn) {
    eng::with<obj_saucer>([&](obj_saucer& s) {
        if (s.x < 520) fn(s);
    });
}

double open_door_prop() {
    obj_marker* d = scr_dark_marker(180, 40, spr("spr_dw_mansion_door_open"));
    d->depth = 899999;
    return d->id;
}

}  // namespace

// ---- Shared: the key's flight ----

void shellgame_room::sparkle_once() {
    auto* k = inst(key);
    if (!k) return;
    eng::Instance* s;
    if (is_hall()) {
        auto* a = eng::instance_create<obj_afterimage>(k->x + 50, k->y + 30);
        a->sprite_index = spr("spr_sparestar_anim");
        a->image_xscale = 2;
        a->image_yscale = 2;
        a->fadeSpeed = 0.01;
        s = a;
    } else {
        s = scr_marker(k->x + 50, k->y + 30, spr("spr_sparkle"));
    }
    if (!s) return;
    s->set_hspeed(eng::random_range(-3, 3));
    s->friction = 0.05;
    s->gravity = 0.1;
    s->image_speed = 0.5;
    sparkle = s->id;
}

// `con` carries the flight: 1 creates the key at keyXPos, keyYPos, 2 raises it and then sends it
// to the lock, 3 bursts the lock and ends the controller. A later block sees the value an earlier
// one has just set, so one step can run through two stages.
void shellgame_room::step() {
    if (flag(room_flag()) != 0) return;
    auto* k = inst(key);
    auto* l = inst(lock);
    if (k) {
        scr_depth(*k);
        if (l) l->depth = k->depth + 10;
    }
    if (con == 1) {
        con = 2;
        global.interact = interact::scene;
        obj_marker* m = scr_dark_marker(keyXPos, keyYPos, spr("spr_ch2_gimmick_saucer_key"));
        key = m ? m->id : -1;
        // `k` was looked up before the key existed; without this second lookup the rise below
        // would start a step later.
        k = inst(key);
        fadeplatters = true;
    }
    if (fadeplatters)
        each_game_plate([](obj_saucer& s) {
            // Each step takes a fifth of the remaining opacity: 1, 0.8, 0.64 and so on.
            if (s.image_alpha > 0) s.image_alpha += (0 - s.image_alpha) * 0.2;
        });
    if (con == 2 && !keyfloat && k) {
        keysparkle = true;
        const double top = keyYPos - 20;
        // The key closes a tenth of the gap to `top` per step. Starting 20 below, it comes within
        // 2 after 22 steps and is snapped onto `top`; that exact match lets the other branch count
        // its 30 steps of hovering.
        if (k->y != top) {
            k->y = k->y + (top - k->y) * 0.1;
            if (k->y < keyYPos - 18) k->y = top;
        } else if (++floattimer >= 30) {
            floattimer = 0;
            keyfloat = true;
        }
    }
    if (keysparkle) {
        sparkletimer += 1;
        if (std::fmod(sparkletimer, 4) == 0) sparkle_once();
    }
    if (keyfloat && k && l) {
        k->x = k->x + (l->x - k->x) * 0.1;
        k->y = k->y + (l->y + 50 - k->y) * 0.1;
        // The target is 50 below the lock's origin: for the hall door at 180, 40 it is 180, 90.
        // Easing only approaches it, so being within 1 counts; a gap of 100 takes 44 steps. A key
        // that starts left of the lock already meets the x half, and y decides.
        if (k->x <= l->x + 1 && k->y <= l->y + 51) {
            con = 3;
            keysparkle = false;
        }
    }
    if (con == 3) {
        con = -1;
        global.interact = interact::free;
        set_flag(room_flag(), 1);
        // The burst is placed while the lock still exists, because opened() deletes it; with no
        // lock it falls back to the controller's own position.
        auto* boom = eng::instance_create<obj_animation>(l ? l->x + 50 : x, l ? l->y + 30 : y);
        boom->sprite_index = spr("spr_realisticexplosion");
        boom->image_xscale = 2;
        boom->image_yscale = 2;
        fadeplatters = false;
        snd_play_name("snd_badexplosion");
        safe_delete(key);
        safe_delete(sparkle);
        eng::with<obj_saucer_monty>([](obj_saucer_monty& m) { m.instance_destroy(); });
        each_game_plate([](obj_saucer& s) { s.instance_destroy(); });
        safe_delete(forcefield);
        safe_delete(forcefield_right);
        opened();
        instance_destroy();
        // Leaving here keeps a pending make_forcefield from building a new barrier right after the
        // old ones were deleted.
        return;
    }
    // A one-time request: the flag is dropped whether or not a barrier was made. The shortcut adds
    // its barrier only if the room has none, while the hall does not check.
    if (make_forcefield) {
        if (is_hall()) {
            if (auto* f = scr_forcefield(410, 235, 2, 8, 1, 0)) {
                f->depth = 80000;
                forcefield = f->id;
            }
        } else if (!eng::exists<obj_forcefield>()) {
            if (auto* f = scr_forcefield(520, 240, 2, 8, 1, 0)) {
                f->depth = 80000;
                forcefield_right = f->id;
            }
        }
        make_forcefield = false;
    }
}

// ---- The dinner-party hall ----

obj_ch2_room_mansion_east_2f_a::obj_ch2_room_mansion_east_2f_a() { key = -1; }

int obj_ch2_room_mansion_east_2f_a::room_flag() const { return velflags::eastdoor2fa; }

void obj_ch2_room_mansion_east_2f_a::create() {
    if (global.chapter != 2) {
        instance_destroy();
        return;
    }
    if (flag(velflags::eastdoor2fa) == 1) {
        dooropen = open_door_prop();
    } else {
        obj_marker* d = scr_marker(180, 40, spr("spr_dw_mansion_door_closed"));
        d->depth = 899999;
        // The closed door serves as the lock, so it is both what the key flies to and what
        // opened() replaces. The invisible block below it bars the exit until then.
        lock = d->id;
        monty = eng::instance_create<obj_saucer_monty>(170, 240)->id;
        auto* b = eng::instance_create<obj_solidblock>(180, 80);
        b->image_xscale = 4;
        b->image_yscale = 4;
        b->visible = false;
        exitcollider = b->id;
    }
    const char* foods[3] = {"spr_saucer_food_cake", "spr_saucer_food_roast",
                            flag(velflags::hackerrecruited) == 1 ? "spr_saucer_food_chips" : "spr_saucer_food_pudding"};
    // Table plates and guests are set out whether or not the door is open. Each plate gets an
    // invisible solid 40 below its origin.
    for (int i = 0; i < 3; ++i) {
        auto* s = eng::instance_create<obj_saucer>(870 + 321 * i, 200);
        s->image_speed = 0;
        s->mode = saucer_mode::peek;
        s->contentsprite = spr(foods[i]);
        scr_depth(*s);
        auto* c = eng::instance_create<obj_soliddark>(s->x, s->y + 40);
        c->image_xscale = 2.5;
        c->visible = false;
    }
    struct Guest {
        double x, y;
        const char* look;
        bool mirrored, hacker;
    };
    const Guest guests[] = {{805, 225, "spr_npc_whiffel_aristocrat", false, false},
                            {975, 220, "spr_npc_squeakston", false, false},
                            {1120, 185, "spr_npc_yesman", true, false},
                            {1300, 185, "spr_npc_yesman_ponytail", false, false},
                            {1625, 180, "spr_npc_cursor_wig", false, true},
                            {1430, 205, "spr_npc_wig_robot", false, false}};
    scr_depth(*eng::instance_create<obj_npc_butler>(1760, 135));
    for (const Guest& g : guests) {
        if (g.hacker && flag(velflags::hackerrecruited) != 1) continue;
        auto* n = eng::instance_create<obj_npc_room>(g.x, g.y);
        n->sprite_index = spr(g.look);
        if (g.mirrored) {
            n->image_xscale = -n->image_xscale;
            // Moved by its signed (now negative) width, so the mirrored picture covers the
            // place it would cover unmirrored.
            n->x = n->x - n->sprite_width() * eng::sign(n->image_xscale);
        }
        scr_depth(*n);
    }
}

// The open door goes exactly where the closed one stood, at the same depth, as create() places it
// on later visits.
void obj_ch2_room_mansion_east_2f_a::opened() {
    safe_delete(exitcollider);
    safe_delete(lock);
    dooropen = open_door_prop();
}

// ---- The shortcut ----

obj_ch2_room_mansion_2f_shortcut::obj_ch2_room_mansion_2f_shortcut() { key = 0; }

int obj_ch2_room_mansion_2f_shortcut::room_flag() const { return velflags::shortcutopen; }

void obj_ch2_room_mansion_2f_shortcut::create() {
    if (flag(velflags::shortcutopen) != 0) return;
    auto* b = eng::instance_create<obj_npc_sign>(221, 40);
    b->sprite_index = spr("spr_dw_mansion_bookcase");
    scr_depth(*b);
    // The bookcase plays the lock: the key flies to it, and deleting it in opened() clears the
    // passage.
    lock = b->id;
    auto* m = eng::instance_create<obj_saucer_monty>(210, 230);
    m->saucercount = 5;
    monty = m->id;
}

void obj_ch2_room_mansion_2f_shortcut::opened() { safe_delete(lock); }

// ---- The plates corridor ----

void obj_ch2_room_mansion_east_2f_c_a::create() {
    // With the chest still to be had, the plates stay as placed and step() watches them. Otherwise
    // each plate is exchanged for a spent one on the same spot, and any flying saucer already out
    // is removed.
    if (flag(velflags::chest_saucers) == 0) {
        dothis = true;
        return;
    }
    eng::with<obj_saucer>([](obj_saucer& s) {
        auto* n = eng::instance_create<obj_saucer>(s.x, s.y);
        n->mode = saucer_mode::spent;
        s.instance_destroy();
    });
    eng::with<obj_saucer_ufo>([](obj_saucer_ufo& u) { u.instance_destroy(); });
}

void obj_ch2_room_mansion_east_2f_c_a::step() {
    if (dothis) {
        saucerCount = 0;
        obj_saucer* last = nullptr;
        eng::with<obj_saucer>([&](obj_saucer& s) {
            if (s.mode == saucer_mode::ufo && s.con == 0) {
                saucerCount += 1;
                last = &s;
            }
        });
        // With one shut UFO plate left, `last` can only be that one, so it is swapped for a plate
        // hiding the chest. The new plate is in reveal mode and no longer counts, so the next step
        // finds zero and the swap happens once.
        if (saucerCount == 1 && last) {
            auto* n = eng::instance_create<obj_saucer>(last->x, last->y);
            n->mode = saucer_mode::reveal;
            n->makecontent = 1;
            n->contentsprite = spr("spr_treasurebox");
            last->instance_destroy();
        }
        const int box = spr("spr_treasurebox");
        eng::with<obj_marker>([&](obj_marker& m) {
            // The box shown by the opened plate is just a marker; a real chest takes its place,
            // and destroying the marker keeps that to one chest. Its itemflag is the flag create()
            // tests.
            if (m.sprite_index != box) return;
            auto* c = eng::instance_create<obj_treasure_room>(m.x + 30, m.y + 12);
            c->itemidchest = 3;
            c->itemtype = "item";
            c->itemflag = velflags::chest_saucers;
            c->depth = m.depth - 10;
            complete = 1;
            m.instance_destroy();
        });
    }
    if (complete == 1) {
        // `complete` is not reset here, so this repeats every step and also catches bullets and
        // saucers that appear after the chest.
        eng::with<obj_saucer_ufo_bullet>([](obj_saucer_ufo_bullet& b) { b.active = 0; });
        eng::with<obj_saucer_ufo>([](obj_saucer_ufo& u) {
            u.con = 2;
            u.set_hspeed(24);
        });
    }
}
