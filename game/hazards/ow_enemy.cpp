/*
 * Carries a field enemy's meeting with the party over into a battle. Touch, sword and bullet all
 * lead to the enemy's contact(), which records the encounter in globals, hands its looks to a new
 * obj_testoverworldenemy and destroys itself. That intro then advances con: step() acts on the odd
 * values, alarm 4 moves the even ones on, and it leaves once a battle controller exists.
 * global.ambush tells the stages how the meeting came about: 1 for a bullet, 2 for the sword.
 */
#include "game/hazards/ow_enemy.h"

#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/hazards/chase_enemy.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/helpers.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_overworldenemy_parent) {}
VEL_REGISTER(obj_testoverworldenemy) {}
VEL_REGISTER(obj_encounter_bullet) { f.collision<obj_mainchara>(&obj_encounter_bullet::on_player); }

namespace {


int room_pos(const char* name) {
    int idx = ow::room_index_by_name(name);
    // An unknown room gives -1, so callers can rule it out before comparing positions.
    return idx < 0 ? -1 : eng::world().rooms().position(idx);
}

// The still picture of an enemy slot's object before it is made: its idle sprite by name.
int still_sprite_of_slot(int slot, int fallback) {
    eng::TypeInfo* t = eng::type_by_id(eng::to_int(global.monsterinstancetype[size_t(slot)]));
    if (!t) return fallback;
    std::string stem = t->name;
    // An object named obj_foo_enemy gives the stem foo and the sprite spr_foo_idle. The suffix is
    // cut only from a longer stem, so the stem can't end up empty here.
    if (stem.rfind("obj_", 0) == 0) stem = stem.substr(4);
    const std::string suffix = "_enemy";
    if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
        stem.resize(stem.size() - suffix.size());
    int s = eng::sprite_find("spr_" + stem + "_idle");
    return s >= 0 ? s : fallback;
}

}  // namespace

double hz_battlemusic_for_room(int room_index) {
    const int here = eng::world().rooms().position(room_index);
    // The range is half-open in room order: from belongs to it, to doesn't. If either name is
    // unknown, nothing matches.
    auto within = [&](const char* from, const char* to) {
        int a = room_pos(from), b = room_pos(to);
        return a >= 0 && b >= 0 && here >= a && here < b;
    };
    if (within("room_dw_mansion_vrellroom", "room_dw_mansion_b_entrance") ||
        within("room_dw_mansion_east_2f_a", "room_dw_mansion_acid_tunnel"))
        return 0;
    // These rooms are matched one by one through their index, so their place in the room order
    // doesn't matter.
    for (const char* n : {"room_dw_mansion_dininghall", "room_dw_mansion_east_2f_c", "room_dw_mansion_dining3"})
        if (ow::room_index_by_name(n) == room_index) return 0;
    return 1;
}

// Tests the instance's position, not its box. With the camera's left edge at 100 and a margin of
// 200, x = -100 still counts as inside and -101 as outside.
bool hz_outside_view(const eng::Instance& i, double margin) {
    const double l = camerax(), t = cameray(), r = l + camerawidth(), b = t + cameraheight();
    return i.x < l - margin || i.x > r + margin || i.y < t - margin || i.y > b + margin;
}

// ---- The family ----

void obj_overworldenemy_parent::create() {
    touchsprite = eng::sprite_find("spr_diamond_knight_overworld");
    image_xscale = image_yscale = 2;
    scr_depth(*this);
}

void obj_overworldenemy_parent::user_event(int n) {
    if (n == uev::owenemy::contact) {
        contact();
    } else if (n == uev::owenemy::struck && washit == 0) {
        // washit is set before contact(), which reads it to turn ambush into 2 and passes it to
        // the intro. It also keeps a second blow from exploding again.
        washit = 1;
        hz_explosion(x, y);
        contact();
    }
}

void obj_overworldenemy_parent::contact() {
    // Several bullets or a touch and a blow may arrive together; this latch lets one intro be
    // made.
    if (encountered == 1) return;
    encountered = 1;
    // A touchflag of 0 means that no flag is recorded.
    if (touchflag > 0) global.flag[size_t(touchflag)] = 1;
    global.encounterno = myencounter;
    if (global.ambush == 1) {
        // Caught by a shot: the party flinches before the battle.
        ow::sound("snd_hurt1");
        const bool alone = !eng::exists<obj_caterpillarchara>();
        if (obj_mainchara* p = eng::find<obj_mainchara>()) {
            p->fun = 1;
            // The leader shakes only when no follower is present; otherwise the followers do the
            // shaking.
            if (alone) scr_shakeobj(*p);
            p->sprite_index = eng::sprite_find("spr_vrellb_hurt");
        }
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            c.fun = 1;
            scr_shakeobj(c);
            if (c.name == "zunka") c.sprite_index = eng::sprite_find("spr_zunka_shock_r");
            if (c.name == "akwen") c.sprite_index = eng::sprite_find("spr_akwen_hurt_overworld");
        });
    }
    // The position goes into flags because this instance is destroyed at the end of the method.
    global.flag[encounterx] = x;
    global.flag[encountery] = y;
    if (washit == 1) global.ambush = 2;
    // create() has already filled in default sprites, so these copies must follow it, and they
    // must precede begin, which reads washit. slidesprite keeps the sprite worn at contact for the
    // slide into battle.
    auto* intro = eng::instance_create<obj_testoverworldenemy>(x, y);
    intro->sprite_index = int(touchsprite);
    intro->touchsprite = touchsprite;
    intro->slidesprite = sprite_index;
    intro->depth = depth;
    intro->eraser = eraser;
    intro->washit = washit;
    intro->whichmonster = whichmonster;
    intro->user_event(uev::touchintro::begin);
    instance_destroy();
}

// ---- The touch intro ----

void obj_testoverworldenemy::create() {
    // The first turn comes after 15 steps and later ones after 30, so the bob swings about evenly
    // above and below the starting point, roughly 180 px each way.
    set_vspeed(12);
    image_speed = 0;
    image_xscale = image_yscale = 2;
    scr_depth(*this);
    fliptimer = 15;
    touchsprite = eng::sprite_find("spr_diamond_knight_overworld");
    slidesprite = touchsprite;
}

void obj_testoverworldenemy::user_event(int n) {
    if (n == uev::touchintro::begin) begin();
}

void obj_testoverworldenemy::begin() {
    if (encountered == 1) return;
    // A sword hit begins even while control is withheld. A refusal changes nothing, so con stays 0
    // and step() keeps the bob going.
    if (!control_free() && washit == 0) return;  // waits for control to come back
    encountered = 1;
    global.specialbattle = 0;
    const int here = eng::world().room();
    if (here == ow::room_index_by_name("room_dw_mansion_potBalance")) {
        // Marking all chasers and intros here makes begin() refuse on any other intro in this
        // room.
        eng::with<obj_chaseenemy>([](obj_chaseenemy& c) { c.encountered = 1; });
        eng::with<obj_testoverworldenemy>([](obj_testoverworldenemy& t) { t.encountered = 1; });
    }
    global.flag[battlemusic] = hz_battlemusic_for_room(here);
    // For encounters 62 and 84, or when the room's music plays on, batmusic[0] is left as it was.
    if (global.flag[battlemusic] == 1 && global.encounterno != 62 && global.encounterno != 84)
        global.batmusic[0] = snd_init("battle.ogg");
    // Ends the bob, so the slide starts from where the meeting took place. Taking interact away
    // from free also freezes other intros still at con 0.
    set_speed(0);
    global.interact = interact::scene;
    con = 1;
}

void obj_testoverworldenemy::alarm_event(int n) {
    // Moves con from 2 to 3, 4 to 5 and 6 to 7, the waits that step() and slide_in() start.
    if (n == 4) con += 1;
}

// Moves the enemy and its companions to their battle places in ten steps: a tenth of the distance
// per step, stopped by the alarm of 10. From x 100 to 300 that is 20 px a step.
void obj_testoverworldenemy::slide_in() {
    depth = 5000;
    ow::create_named("obj_battleback", 0, 0);
    ow::create_named("obj_encounterbasic", 0, 0);
    sprite_index = int(slidesprite);
    // whichmonster is a double set from outside, so it is clamped to the three slots before it
    // becomes an index.
    const size_t me = size_t(std::clamp(whichmonster, 0.0, 2.0));
    set_hspeed((global.monstermakex[me] - x) / 10);
    set_vspeed((global.monstermakey[me] - y) / 10);
    for (size_t cc = 0; cc < 3; ++cc) {
        if (cc == me || global.monstertype[cc] == 0) continue;
        const double tx = global.monstermakex[cc], ty = global.monstermakey[cc];
        obj_marker* m;
        // A companion of the same type splits off from the met enemy with the same picture.
        // Another type enters from 200 px to the right, at 20 px a step for the same ten steps.
        if (global.monstertype[cc] == global.monstertype[me]) {
            m = scr_marker(x, y, sprite_index);
            m->set_hspeed((tx - x) / 10);
            m->set_vspeed((ty - y) / 10);
        } else {
            m = scr_marker(tx + 200, ty, still_sprite_of_slot(int(cc), sprite_index));
            m->set_hspeed(-20);
        }
        m->image_xscale = m->image_yscale = 2;
        m->image_speed = 0;
        m->depth = depth - 1 - double(cc);
        // The ids are kept so that con 7 can stop and remove the markers; skipped slots keep -4.
        copy[cc] = m->id;
    }
    con = 6;
    alarm[4] = 10;
}

void obj_testoverworldenemy::step() {
    if (con == 0) {
        // Refused at first: it bobs where it is until it may begin.
        const bool freeze = hz_outside_view(*this, 200) || global.interact != interact::free;
        if (freeze) {
            // Saved on the first frozen step only; a later one would store the zero set just
            // below.
            if (frozen == 0) remspeed = vspeed();
            set_vspeed(0);
            frozen = 1;
        } else {
            if (frozen == 1) set_vspeed(remspeed);
            frozen = 0;
            fliptimer -= 1;
            if (fliptimer <= 0) {
                set_vspeed(-vspeed());
                fliptimer = 30;
            }
        }
        if (touched == 0 && eng::place_meeting<obj_mainchara>(*this, x, y)) {
            touched = 1;
            begin();
        }
        return;
    }
    if (con == 1) {
        sprite_index = int(touchsprite);
        // A plain touch sounds the horn twice, waiting 8 and then 12 steps. A blow or an ambush
        // has one sound and a wait of 10, skipping con 3.
        if (washit == 0 && global.ambush == 0) {
            ow::sound("snd_tensionhorn");
            con = 2;
            alarm[4] = 8;
        } else {
            ow::sound(washit == 1 || global.ambush == 2 ? "snd_swordstrike" : "snd_ambush");
            con = 4;
            alarm[4] = 10;
        }
    }
    if (con == 3) {
        ow::sound_x("snd_tensionhorn", 1, 1.1);
        con = 4;
        alarm[4] = 12;
    }
    if (con == 5) slide_in();
    // con stays at 7, so this repeats each step until the battle controller appears. The markers
    // cover the gap until then.
    if (con == 7) {
        set_speed(0);
        for (double c : copy)
            if (auto* m = eng::get<eng::Instance>(int(c))) m->set_speed(0);
        if (ow::type_has_instances("obj_battlecontroller")) {
            // An eraser of 1 clears every chaser from the room, 2 clears those that also carry 2,
            // and other values leave them.
            if (eraser == 1) eng::with<obj_chaseenemy>([](obj_chaseenemy& c) { c.instance_destroy(); });
            if (eraser == 2)
                eng::with<obj_chaseenemy>([](obj_chaseenemy& c) {
                    if (c.eraser == 2) c.instance_destroy();
                });
            for (double c : copy)
                if (auto* m = eng::get<eng::Instance>(int(c))) m->instance_destroy();
            instance_destroy();
        }
    }
}

// ---- The encounter bullet ----

void obj_encounter_bullet::create() {
    sprite_index = eng::sprite_find("spr_encounter_bullet");
    image_xscale = image_yscale = 2;
}

void obj_encounter_bullet::step() {
    frozen = control_free() ? 0 : 1;
    if (hz_outside_view(*this, 200)) {
        instance_destroy();
        return;
    }
    // Speed given from outside is moved into fakespeed and the built-in speed zeroed. The bullet
    // then moves by hand below and can hang still while control is withheld.
    if (speed() != 0) {
        fakespeed = speed();
        fakedirection = direction();
        set_speed(0);
    }
    if (frozen == 0) {
        x += eng::lengthdir_x(fakespeed, fakedirection);
        y += eng::lengthdir_y(fakespeed, fakedirection);
    }
    if (!eng::get<eng::Instance>(int(creator))) {
        instance_destroy();
        return;
    }
    image_angle = fakedirection;
    // Once an intro or a battle is under way, leftover bullets must not start another encounter.
    if (eng::exists<obj_testoverworldenemy>() || ow::type_has_instances("obj_encounterbasic")) {
        active = 0;
        instance_destroy();
    }
}

void obj_encounter_bullet::on_player(obj_mainchara&) {
    // An earlier bullet's hit may already have destroyed this one through the sweep below.
    if (!is_alive()) return;
    if (active == 1) {
        // Must be set before the contact event, since contact() reads it to make the party flinch.
        global.ambush = 1;
        if (auto* c = eng::get<obj_overworldenemy_parent>(int(creator))) c->user_event(uev::owenemy::contact);
    }
    eng::with<obj_encounter_bullet>([](obj_encounter_bullet& b) {
        b.active = 0;
        b.instance_destroy();
    });
}

void obj_encounter_bullet::user_event(int n) {
    // A sword blow destroys the bullet without starting an encounter, unlike a blow to the enemy
    // itself.
    if (n != uev::owenemy::struck) return;
    hz_explosion(x, y);
    instance_destroy();
}
