/*
 * Plays three attack spells as timelines, each counting frames and dealing its damage at a set
 * moment. The Buster swing launches a bolt that homes in, rewards a well-timed button press and
 * explodes on arrival. The ice spell places hexagons, shatters them and then strikes one enemy
 * slot. The snow spell covers the view and hits every active enemy, or, in one encounter, plays a
 * longer staged version. Other objects are held as ids and looked up through inst before use,
 * because they may disappear while an effect runs.
 */
#include "game/battle/present/spells_offense.h"

#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/battle_common.h"
#include "game/battle/mercy.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/present_util.h"
#include "game/battle/spells.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/screen/afterimages.h"
#include "game/overworld/markers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_rudebuster_anim) {}
VEL_REGISTER(obj_rudebuster_bolt) {}
VEL_REGISTER(obj_icespell) {}
VEL_REGISTER(obj_icespell_hexagon) {}
VEL_REGISTER(obj_spell_snowgrave) {}
VEL_REGISTER(obj_spell_snowgrave_snowflake) {}

namespace {
using bt::num;
// Checked before the impact flash, which is left out when slot 0 holds this monster type.
bool hexrin_in_slot0() { return global.monstertype[0] == 20; }
}  // namespace

// ---- the Busters' swing ----

obj_rudebuster_anim::obj_rudebuster_anim() { sprite_index = bp::spr("spr_rudebuster_swing"); }

void obj_rudebuster_anim::create() {
    image_speed = 0;
    image_xscale = image_yscale = 2;
    if (auto* z = eng::find<obj_herozunka>()) {
        battlemode = 1;
        depth = z->depth;
        // The swing sprite stands in for the hero, so step has to make the hero visible again
        // before this object goes.
        z->visible = false;
    }
}

void obj_rudebuster_anim::step() {
    image_index = std::floor(t / 2);
    // Frames last two steps, so the bolt leaves on frame 5. If the target is gone no bolt is made,
    // but the swing still runs to 28 and brings the hero back.
    if (t == 10 && inst(target)) {
        bp::sfx("snd_rudebuster_swing");
        auto* b = eng::instance_create<obj_rudebuster_bolt>(x + 40, y + 30);
        b->caster = caster;
        b->target = target;
        b->damage = damage;
        b->star = star;
        b->red = red;
    }
    if (t == 28) {
        if (auto* z = eng::find<obj_herozunka>()) z->visible = true;
        instance_destroy();
        return;
    }
    t += 1;
}

// ---- the bolt ----

obj_rudebuster_bolt::obj_rudebuster_bolt() { sprite_index = bp::spr("spr_rudebuster_beam"); }

// d is the number of steps between the button press and the impact: 0 earns 30, 3 earns 20, 6
// earns 10. Anything outside 0 to 6 earns nothing, which also covers the -1 for no press.
double obj_rudebuster_bolt::press_bonus(double d) {
    static constexpr double bonus[7] = {30, 28, 22, 20, 13, 11, 10};
    if (d < 0 || d > 6) return 0;
    return bonus[size_t(d)];
}

// Runs on the first step and not at creation, because the swing fills in target, star and red only
// after the bolt exists.
void obj_rudebuster_bolt::aim() {
    aimed = 1;
    battlemode = global.fighting;
    image_alpha = 0;
    if (battlemode == 1) {
        // A shield on the field takes precedence over the chosen target; explode_now makes the
        // same choice when it deals the damage.
        if (eng::Instance* sh = find_named("obj_queenshield_enemy")) {
            targetx = sh->x + 24;
            targety = sh->y + 140;
            depth = sh->depth - 1;
        } else if (eng::Instance* tg = inst(target)) {
            // The clamp keeps the index within the three monster slots.
            const size_t s = size_t(std::clamp(num(*tg, "myself"), 0.0, 2.0));
            targetx = global.monsterx[s];
            targety = global.monstery[s];
        } else {
            // With the target gone, the bolt still flies to the position stored for its slot.
            const size_t s = size_t(std::clamp(star, 0.0, 2.0));
            targetx = global.monsterx[s];
            targety = global.monstery[s];
        }
    } else if (eng::Instance* tg = inst(target)) {
        targetx = (tg->bbox_left() + tg->bbox_right()) / 2;
        targety = (tg->bbox_top() + tg->bbox_bottom()) / 2;
    }
    // Starts 20 degrees off the straight line so that the homing in step bends the path into a
    // curve. The negative friction makes the bolt speed up as it flies.
    motion_set(eng::point_direction(x, y, targetx, targety) - 20, 24);
    friction = -1.5;
    image_angle = direction();
    image_speed = 0;
    if (red == 1) {
        sprite_index = bp::spr("spr_rudebuster_beam_red");
        image_xscale = image_yscale = 2.5;
    } else {
        image_xscale = image_yscale = 2;
    }
}

void obj_rudebuster_bolt::explode_now() {
    // A press at step 12 with impact at 14 gives 2, which adds 22 damage and plays the extra
    // sound. Without a press chosen_bolt is 0 and d becomes -1.
    const double d = chosen_bolt > 0 ? final_bolt - chosen_bolt : -1;
    damage += press_bonus(d);
    if (d >= 0 && d <= 2) bp::sfx("snd_scytheburst");
    if (red == 1) damage += 90;
    eng::Instance* tg = inst(target);
    if (battlemode == 1) {
        const size_t s = size_t(std::clamp(star, 0.0, 2.0));
        global.hittarget[s] = 0;
        if (eng::Instance* sh = find_named("obj_queenshield_enemy")) {
            // The shield absorbs the hit: the damage comes off shieldhp and scr_damage_enemy is
            // not called.
            if (eng::Instance* q = find_named("obj_queen_enemy"))
                q->set_var("shieldhp", eng::Value(num(*q, "shieldhp") - damage));
            sh->set_var("con", eng::Value(1.0));
            sh->user_event(0);
        } else {
            scr_damage_enemy(*this, star, damage);
        }
        // The target was looked up before the damage, so it is checked again for being alive.
        if (tg && tg->is_alive() && !hexrin_in_slot0()) {
            double f = scr_oflash(*tg);
            if (red == 1)
                if (auto* o = inst(f)) o->set_var("flashcolor", eng::Value(255.0));
        }
    } else if (tg && !hexrin_in_slot0()) {
        double f = scr_oflash(*tg);
        if (red == 1)
            if (auto* o = inst(f)) o->set_var("flashcolor", eng::Value(255.0));
    }
    bp::sfx("snd_rudebuster_hit");
    static constexpr double angles[4] = {45, 135, 225, 315};
    // Makes two images for each diagonal: i and i + 4 share an angle. They start together at speed
    // 25, and step slows the first four faster, so after one step they move at 18.75 and 20 and
    // draw apart.
    for (size_t i = 0; i < 8; ++i) {
        auto* a = eng::instance_create<obj_afterimage>(targetx, targety);
        a->sprite_index = sprite_index;
        a->image_xscale = image_xscale;
        a->image_yscale = image_yscale;
        a->image_speed = 0.5;
        a->image_angle = angles[i % 4];
        a->motion_set(angles[i % 4], 25);
        a->depth = depth - 10;
        burst[i] = a->id;
    }
}

void obj_rudebuster_bolt::step() {
    if (aimed == 0) aim();
    image_alpha = std::min(1.0, image_alpha + 0.25);
    if (explode == 0) {
        bolt_timer += 1;
        // Only the first press from step 4 onwards counts. An earlier press is ignored and does
        // not use up the chance.
        if (button1_p() && bolt_timer >= 4 && chosen_bolt == 0) chosen_bolt = bolt_timer;
        const double want = eng::point_direction(x, y, targetx, targety);
        // Turns by a quarter of the remaining angle: 20 degrees off becomes 15, then 11.25, if the
        // bearing holds.
        set_direction(direction() + eng::angle_difference(want, direction()) / 4);
        image_angle = direction();
        // aftcount is also the next free index, so the trail stops growing after 32 images.
        if (aftcount < 32) {
            auto* a = eng::instance_create<obj_afterimage>(x, y);
            a->sprite_index = sprite_index;
            a->image_xscale = image_xscale;
            a->image_yscale = 1.8;
            a->image_angle = image_angle;
            a->image_index = 4;
            a->image_speed = 0.5;
            a->image_alpha = image_alpha - 0.2;
            // The image's own fading is turned off because the loop at the end of step shrinks the
            // trail.
            a->fadeSpeed = 0;
            aft[size_t(aftcount)] = a->id;
            aftcount += 1;
        }
        if (eng::point_distance(x, y, targetx, targety) < 40) {
            explode = 1;
            // The bolt is hidden but lives on until t reaches 18, since its step still has to
            // drive the burst and the trail.
            visible = false;
            final_bolt = bolt_timer;
            t = 1;
            set_speed(0);
            friction = 0;
            explode_now();
        }
    } else {
        t += 1;
        for (size_t i = 0; i < 8; ++i)
            if (auto* a = inst(burst[i])) {
                a->set_speed(a->speed() * (i < 4 ? 0.75 : 0.8));
                a->image_xscale *= 0.8;
            }
    }
    for (size_t i = 0; i < size_t(aftcount); ++i)
        if (auto* a = inst(aft[i])) {
            // Losing 0.1 a step, an image that starts at 1.8 lasts about 17 steps; after the
            // impact it shrinks faster and fades as well.
            a->image_yscale -= 0.1;
            if (explode == 1) {
                a->image_alpha -= 0.07;
                a->image_yscale *= 0.9;
            }
            if (a->image_yscale <= 0.1) a->instance_destroy();
        }
    if (explode == 1 && t >= 18) instance_destroy();
}

// ---- IceShock ----

void obj_icespell::draw() {
    // The whole spell runs from this counter: hexagons at 1, 4 and 7, shards at 10, removal at 11,
    // damage at 15 and the end at 60. The steps test for equality, so the counter must pass
    // through every whole number.
    timer += 1;
    auto hexagon = [&](double hx, double hy) {
        auto* h = eng::instance_create<obj_icespell_hexagon>(hx, hy);
        return double(h->id);
    };
    if (timer == 1) {
        bp::sfx("snd_icespell");
        hex[0] = hexagon(x - 25, y - 20);
    }
    if (timer == 4) hex[1] = hexagon(x + 25, y - 20);
    if (timer == 7) hex[2] = hexagon(x, y + 20);
    if (timer == 10)
        for (double id : hex)
            if (auto* h = inst(id))
                for (int k = 0; k < 6; ++k) {
                    // Six shards leave each hexagon at 60 degree intervals, 18 in all. Setting con
                    // to 1 makes them move on and fade, while the large hexagons keep still.
                    auto* p = eng::instance_create<obj_icespell_hexagon>(h->x, h->y);
                    p->image_xscale = p->image_yscale = 0.75;
                    p->con = 1;
                    p->motion_set(60 * k, 8);
                    p->friction = 0.2;
                }
    if (timer == 11)
        for (double& id : hex) {
            // Removal waits one draw after the shards, which take their starting points from these
            // hexagons.
            if (auto* h = inst(id)) h->instance_destroy();
            id = eng::noone;
        }
    if (timer == 15 && global.fighting == 1) {
        const size_t s = size_t(std::clamp(star, 0.0, 2.0));
        global.hittarget[s] = 0;
        eng::Instance* e = inst(global.monsterinstance[s]);
        // This has to come before the damage, because it compares against the hit points the enemy
        // still has. Damage equal to those points counts as enough.
        if (damage >= global.monsterhp[s] && e && num(*e, "freezable") == 1) global.flag[51 + s] = 6;
        scr_damage_enemy(*this, star, damage);
        // Read again after the damage, so an enemy that has just left its slot is not made to
        // flash.
        if (global.monster[s] == 1)
            if (eng::Instance* still = inst(global.monsterinstance[s])) scr_oflash(*still);
    }
    if (timer >= 10 && timer <= 30) {
        const double r = 6 * (timer - 10);
        eng::draw_set_colour(eng::c_white);
        // Opaque at first, since 1.2 is clamped to 1; by timer 30 the formula gives -0.8, which is
        // clamped to 0.
        eng::draw_set_alpha(std::clamp(2.2 - timer / 10, 0.0, 1.0));
        // Three outlines one pixel apart make a thicker ring. Its radius grows by 6 a draw, and
        // the max keeps the inner radii from going negative at the start.
        for (int k = 0; k < 3; ++k) eng::draw_circle(x, y, std::max(0.0, r - k), true);
        eng::draw_set_alpha(1);
    }
    if (timer >= 60) instance_destroy();
}

obj_icespell_hexagon::obj_icespell_hexagon() { sprite_index = bp::spr("spr_icespell_hexagon"); }

void obj_icespell_hexagon::create() {
    image_speed = 0;
    image_xscale = image_yscale = 1.5;
}

void obj_icespell_hexagon::step() {
    // Hexagons with con 0 wait here unchanged until the spell destroys them.
    if (con != 1) return;
    timer += 1;
    image_angle += 2 * rotspeed;
    set_direction(direction() + 3 * rotspeed);
    // Shards keep full strength for nine steps, then lose a tenth per step and are removed after
    // about twenty.
    if (timer >= 10) image_alpha -= 0.1;
    if (image_alpha <= 0) instance_destroy();
}

// ---- SnowGrave ----

void obj_spell_snowgrave::create() {
    altpath = global.encounterno == 82 ? 1 : 0;
    // The alternate version counts up from -270, so the staged lead-in plays before the storm,
    // which starts around 0 in both versions.
    timer = altpath == 1 ? -270 : 0;
}

void obj_spell_snowgrave::hit() {
    if (damage <= 0 || global.fighting != 1) return;
    for (size_t s = 0; s < 3; ++s) {
        if (global.monster[s] != 1) continue;
        eng::Instance* e = inst(global.monsterinstance[s]);
        if (!e) continue;
        global.hittarget[s] = 0;
        // Set before the damage so that it is in place while the hit is handled, and taken back
        // below if the enemy survives.
        e->set_var("fatal", eng::Value(1.0));
        // Rolled separately for each enemy, so the numbers differ within one cast.
        const double extra = eng::irandom(100);
        if (altpath == 0) {
            scr_damage_enemy(*this, double(s), damage + extra);
            if (global.monsterhp[s] > 0 && e->is_alive()) {
                e->set_var("fatal", eng::Value(0.0));
                scr_oflash(*e);
            }
        } else {
            auto* d = eng::instance_create<obj_dmgwriter>(global.monsterx[s], global.monstery[s] + 20);
            d->damage = damage + extra;
            d->type = 6;
            if (auto* mb = inst(fb)) scr_oflash(*mb);
        }
    }
}

void obj_spell_snowgrave::alternate_cast() {
    eng::Instance* ivr = eng::find<obj_heroivrana>();
    // draw raises the timer first, so -269 is the first value seen here and this setup happens
    // once. The hidden hero is replaced by a marker, and fnstarty remembers the height to land on.
    if (timer == -269 && ivr) {
        ivr->visible = false;
        obj_marker* m = scr_dark_marker(ivr->x, ivr->y, bp::spr("spr_ivranab_spell"));
        m->depth = ivr->depth;
        m->image_index = 0;
        fn = m->id;
        fnstarty = m->y;
    }
    eng::Instance* m = inst(fn);
    if (!m) return;
    fntimer += 1;
    // fncon moves through 0, 0.5, 0.8, 1, 3 and 4: cast, pause, pose, flight, fall, landed.
    // fntimer is set back to 0 wherever the next stage waits on it.
    if (fncon == 0) {
        m->image_index += 0.25;
        if (m->image_index >= 8) {
            mus_volume(global.batmusic[1], 0, 90);
            fncon = 0.5;
            fntimer = 0;
        }
    } else if (fncon == 0.5 && fntimer >= 120) {
        scr_oflash(*m);
        m->sprite_index = bp::spr("spr_ivranab_spell_special");
        m->image_speed = 0.5;
        if (eng::Instance* rival = find_named("obj_ulwickb2_enemy")) {
            // The rival is swapped for a marker too, so its sprite can be changed below without
            // touching the enemy object.
            rival->visible = false;
            obj_marker* r = scr_dark_marker(rival->x, rival->y, rival->sprite_index);
            r->depth = rival->depth;
            fb = r->id;
        }
        fncon = 0.8;
        fntimer = 0;
    } else if (fncon == 0.8 && fntimer >= 30) {
        fncon = 1;
    } else if (fncon == 1) {
        // The speed eases in, so the marker does not jerk into motion.
        amplitude = std::min(1.0, amplitude + 0.03);
        if (fnstarty - m->y < 70) {
            m->y -= amplitude;
            // Moves 2.94 across for each pixel up, so a rise of 70 carries it about 206 to the
            // right.
            m->x += 2.94 * amplitude;
        }
        // Adds a small circular sway, one round in about 19 draws, which goes on after the climb
        // has ended.
        m->x += amplitude * std::sin(timer / 3);
        m->y += amplitude * std::cos(timer / 3);
        if (timer < 70 && std::fmod(timer, 4) == 0) {
            bp::sfx_x("snd_bump", 0.5, eng::random_range(0.5, 0.8));
            auto* sp = eng::instance_create<obj_afterimage_grow>(m->x + 50, m->y + 20);
            sp->sprite_index = bp::spr("spr_shine");
            sp->image_alpha = 3;
            sp->image_speed = 0.5;
            sp->motion_set(eng::random(180), eng::random_range(1, 3));
            sp->gravity = eng::random_range(0.2, 0.5);
            sp->gravity_direction = eng::random_range(70, 110);
        }
        // An exact match, so the shift that goes with the new sprite is applied once.
        if (timer == 70)
            if (auto* r = inst(fb)) {
                r->sprite_index = bp::spr("spr_ulwick_ice");
                r->x -= 22;
                r->y -= 48;
            }
        if (timer == 210) {
            m->sprite_index = bp::spr("spr_ivranab_spell");
            m->image_index = 2;
            m->image_speed = 0;
            m->gravity = 1;
            m->gravity_direction = 270;
            fncon = 3;
        }
    } else if (fncon == 3) {
        // The downward test keeps the landing from triggering while the marker rises. A margin of
        // 6 pixels is needed because a falling marker seldom stops exactly on the start height, so
        // it is then snapped there.
        if (m->vspeed() > 0 && std::fabs(m->y - fnstarty) < 6) {
            m->y = fnstarty;
            m->sprite_index = bp::spr("spr_ivranab_defeat");
            m->set_speed(0);
            m->gravity = 0;
            fncon = 4;
        }
    }
}

void obj_spell_snowgrave::draw() {
    timer += 1;
    if (altpath == 1) alternate_cast();
    const double vx = camerax(), vy = cameray();
    if (timer > 0) {
        eng::draw_set_alpha(bgalpha);
        eng::draw_rectangle_colour(vx - 10, vy - 10, vx + 650, vy + 490, eng::c_white, eng::c_white,
                                   eng::c_blue, eng::c_blue, false);
        eng::draw_set_alpha(1);
    }
    const int snow = bp::spr("spr_snowgrave_tile");
    // The two snow layers scroll at different rates, the fainter one slower, which gives depth.
    eng::draw_sprite_tiled_ext(snow, 0, snowspeed / 1.5, timer * 6, 2, 2, eng::c_white, bgalpha);
    eng::draw_sprite_tiled_ext(snow, 0, snowspeed, timer * 8, 2, 2, eng::c_white, 2 * bgalpha);
    // The scroll gains speed over time: it adds 20 a draw at timer 0 and 40 at timer 100.
    if (timer >= 0) snowspeed += 20 + timer / 5;
    if (timer >= 0 && timer <= 10) bgalpha = std::min(0.5, bgalpha + 0.05);
    if (timer == 1) bp::sfx("snd_snowgrave");
    // The alternate version delays the end of the flakes, the hit and the fade by 30 draws, so the
    // hit falls at 125 instead of 95.
    const double shift = altpath == 1 ? 30 : 0;
    if (timer >= 20 && timer <= 75 + shift)
        for (auto [fx, fy] : {std::pair{455.0, 560.0}, {500.0, 600.0}, {545.0, 520.0}}) {
            auto* f = eng::instance_create<obj_spell_snowgrave_snowflake>(vx + fx, vy + fy);
            // Negative gravity towards 270 pulls upwards, so flakes made below the 480 pixel view
            // rise through it.
            f->gravity = -2;
            f->gravity_direction = 270;
            f->set_vspeed(0.5 * std::sin(timer / 2));
            f->siner = timer / 2;
        }
    if (timer == 95 + shift) hit();
    if (timer >= 90 + shift) {
        // At 0.02 a draw, an alpha of 0.5 is gone after 25 draws, before the spell ends at 120.
        if (altpath == 0) bgalpha = std::max(0.0, bgalpha - 0.02);
        else bgalpha -= 0.005;
    }
    if (timer >= (altpath == 1 ? 270 : 120)) {
        if (altpath == 1)
            if (eng::Instance* rival = find_named("obj_ulwickb2_enemy")) {
                // The markers outlive the spell, so their ids are handed to the rival before this
                // object is destroyed.
                rival->set_var("sidebcon", eng::Value(1.0));
                rival->set_var("fn", eng::Value(fn));
                rival->set_var("fb", eng::Value(fb));
            }
        instance_destroy();
    }
}

obj_spell_snowgrave_snowflake::obj_spell_snowgrave_snowflake() {
    sprite_index = bp::spr("spr_snowgrave_flake");
}

void obj_spell_snowgrave_snowflake::step() {
    // Letting the width swing between 2 and -2 looks like a flake turning about its upright axis.
    // siner starts from the spell's timer, so flakes made at different times are out of step.
    image_xscale = 2 * std::sin(siner);
    image_yscale = 2;
    siner += 1;
    timer += 1;
    if (timer >= 30) instance_destroy();
}

void obj_spell_snowgrave_snowflake::draw() {
    draw_self();
    // Two more copies weave around the middle flake on mirrored paths up to 30 pixels out. Their
    // width follows the same sine, so they are thinnest where they cross it.
    const double w = 2 * std::sin(siner / 3);
    eng::draw_sprite_ext(sprite_index, image_index, x + 30 * std::sin(siner / 3), y, w, 2, 0,
                         eng::c_white, image_alpha);
    eng::draw_sprite_ext(sprite_index, image_index, x - 30 * std::sin(siner / 3), y, w, 2, 0,
                         eng::c_white, image_alpha);
}
