/*
 * Runs the closing wave. The head walks in on the heart while a funnel drags the heart towards its
 * mouth and shots push the head back. If it catches the heart, a fake heart is swallowed, chewed
 * and spat out; if it is held off long enough, it backs away. Both paths replace the head with the
 * last attack, which fires a volley and then one giant shot whose explosion leaves the turn one
 * frame. Contact goes through one shared hit routine gated by global.inv, and the objects steer
 * each other through state fields and stored ids.
 */
#include "game/bosses/finalform/attacks/finale.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/assets/image.h"
#include "game/battle/battle_common.h"
#include "game/battle/damage.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/battle/victory.h"
#include "game/bosses/finalform/finalform.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/overworld/camera.h"
#include "game/screen/afterimages.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/util/easing.h"
#include "game/util/names.h"

VEL_REGISTER(obj_finale_growtangle) {}
VEL_REGISTER(obj_jneo_warped_box) {}
VEL_REGISTER(obj_jneo_final_forme) {}
VEL_REGISTER(obj_jneo_final_forme_hitbox) {}
VEL_REGISTER(obj_jneo_final_forme_mouth_back) {}
VEL_REGISTER(obj_jneo_dollar) {}
VEL_REGISTER(obj_jneo_fakeheart) {}
VEL_REGISTER(obj_wreckpausespew) {}
VEL_REGISTER(obj_jneo_lastattack) {}
VEL_REGISTER(obj_jneo_lastattack_hitbox) {}
VEL_REGISTER(obj_jneo_bigshot) {}
VEL_REGISTER(obj_jneo_smoke) {}

// ---- the share-of-HP hit ----

void scr_damage_jneo_final_attack(eng::Instance& self) {
    // The caller sets `target` and `damage` on self beforehand, and global.inv has to be negative.
    // A hit that lands sets inv to invc * 40, so code that hits several heroes in a row must put
    // it back below zero before each call.
    if (global.inv >= 0) return;
    const double slot = bt::num(self, "target");
    if (!bt::slot_ok(slot)) return;
    const int ch = bt::char_in(slot);
    if (ch <= 0) return;
    scr_damage_cache();
    double dmg = bt::num(self, "damage");
    const eng::Value el = self.field("element");
    if (el.is_number()) dmg *= scr_element_damage_reduction(el.num(), ch);
    // Rounding up with a floor of 1 comes after the element factor, so a share that was rounded
    // down to 0 still costs 1 HP.
    dmg = std::max(1.0, std::ceil(dmg));
    if (!eng::exists<obj_shake>()) scr_shakescreen(self);
    eng::Instance* hero = bt::hero_object(slot);
    if (hero) {
        hero->set_var("hurt", eng::Value(1.0));
        hero->set_var("hurttimer", eng::Value(0.0));
    }
    bt::fade_numbers();
    if (obj_heart* h = ffa::heart()) h->dmgnoise = 1;
    double& hp = global.hp[size_t(ch)];
    const double maxhp = global.maxhp[size_t(ch)];
    hp -= dmg;
    double shown = dmg, kind = -1;
    if (hp <= 0) {
        // The shown number has to be worked out before HP is overwritten. With 8 of 100 HP and a
        // hit of 20, HP is -12, the number shown is |-12 - 50| = 62, and HP is then set to -50.
        shown = std::abs(hp - maxhp / 2);
        hp = std::round(-maxhp / 2);
        scr_dead(slot);
        kind = 4;
    }
    if (hero) bt::number_at(hero->x, hero->y + bt::num(*hero, "myheight") - 24, shown, kind);
    global.inv = global.invc * 40;
    scr_damage_check();
    // The game is over when none of the three slots holds a hero with HP above zero; empty slots
    // do not count as standing.
    bool anyone = false;
    for (double s = 0; s < 3; ++s)
        if (bt::char_in(s) > 0 && global.hp[size_t(bt::char_in(s))] > 0) anyone = true;
    if (!anyone) scr_gameover();
}

namespace {
// The boss's hit of every hero hands each hero's share here.
void final_damage(double slot, double amount) {
    // The damage routine reads its amount and slot from an instance by name, so the boss carries
    // them for the length of the call.
    eng::Instance* b = ffa::boss();
    if (!b) return;
    b->set_var("damage", eng::Value(amount));
    b->set_var("target", eng::Value(slot));
    scr_damage_jneo_final_attack(*b);
}
// The constant exists so that its initialiser runs at start-up and installs the callback.
// Initialisation order between source files is not fixed, so set_final_damage must not depend on
// another file's dynamically initialised objects.
[[maybe_unused]] const bool final_damage_set = [] {
    jneo::set_final_damage(&final_damage);
    return true;
}();
}  // namespace

void ffa_finale_hit() {
    // Shared entry for contact in this wave. The check comes first, so a touch during the
    // invulnerable time does nothing, and code that must land a hit sets global.inv to -1 just
    // before calling.
    if (global.inv >= 0) return;
    if (eng::Instance* b = ffa::boss()) {
        b->user_event(2);
        return;
    }
    // Without the boss (a lone wave) the heart carries the amounts.
    eng::Instance* scratch = eng::find<obj_heart>();
    if (!scratch) return;
    // The heart is borrowed to carry the values, so its own target is saved here and put back
    // after the loop.
    const double keep = bt::num(*scratch, "target");
    for (double s = 0; s < 3; ++s) {
        // The previous hero's hit raised inv, and without this reset the next hero would be
        // skipped. The loop leaves inv at -1 or raised, so it is set once more at the end.
        global.inv = -1;
        const int ch = bt::char_in(s);
        if (ch <= 0) continue;
        const double h = global.hp[size_t(ch)], m = global.maxhp[size_t(ch)];
        if (h <= 0) continue;
        // The share shrinks as HP falls. Of 100 maximum, 80 HP loses 16 and 30 loses 3; 10 gives
        // 0, which the damage routine lifts to 1. A hero at 1 HP therefore still goes down.
        const double dmg = h > m / 2 ? std::floor(h / 5) : h >= 0.15 * m ? std::floor(h / 10) : std::floor(h / 20);
        scratch->set_var("damage", eng::Value(dmg));
        scratch->set_var("target", eng::Value(s));
        scr_damage_jneo_final_attack(*scratch);
    }
    global.inv = global.invc * 40;
    scratch->set_var("target", eng::Value(keep));
}

// ---- the backdrop ----

void obj_finale_growtangle::create() {
    // The real box drops two depth steps and the backdrop takes the one between: a box at 10 goes
    // to 8 and the backdrop gets 9.
    if (obj_growtangle* g = eng::find<obj_growtangle>()) {
        maxxscale = g->maxxscale;
        maxyscale = g->maxyscale;
        boxsprite = g->sprite_index;
        g->depth -= 2;
        depth = g->depth + 1;
    }
    timer = 14;
}

// One timer drives both size and spin, with 15 meaning the box's full size. It climbs at a rising
// rate to 75, five times that size, and stays there. Once growcon is set to 3 it falls by 1 a
// frame to 15, then ends the turn and the object.
void obj_finale_growtangle::step() {
    if (growcon == 3) {
        timer -= 1;
        if (timer <= 15) {
            global.turntimer = 0;
            instance_destroy();
        }
    } else if (timer < 75) {
        timer += timeincrease;
        timeincrease += 0.025;
        image_angle = 180 + 180 * timer / 15;
        auto* a = eng::world().create<obj_afterimage>(x, y);
        a->sprite_index = int(boxsprite);
        // The first copy is a solid white one at full box size. Later copies follow the backdrop's
        // size and angle from the frame before, and fade from about half opacity to about 0.1 as
        // the timer nears 75.
        if (first == 1) {
            first = 0;
            a->image_xscale = maxxscale;
            a->image_yscale = maxyscale;
            a->image_blend = eng::c_white;
            a->image_alpha = 1;
            a->depth = depth - 4;
        } else {
            // The scale holds maxxscale as a factor, so dividing by half of it leaves 2 * timer /
            // 15 whatever the box's own scale is.
            a->image_xscale = image_xscale / (maxxscale / 2);
            a->image_yscale = image_yscale / (maxyscale / 2);
            a->image_angle = image_angle;
            a->image_alpha = (1 - timer / 75) * 0.5 + 0.1;
            a->depth = depth - 3;
        }
    } else {
        // The angle has to be exactly 0 once the growth is over, because draw skips hidden layers
        // only when the box is upright.
        image_angle = 0;
    }
    image_xscale = maxxscale * timer / 15;
    image_yscale = maxyscale * timer / 15;
    image_alpha = std::min(1.0, 0.5 + timer / 30);
}

namespace {

// Whether frame 0 of `sprite`, drawn upright at (x, y) on that scale, lays only clear texels on
// the view: the view's edges taken back into the sprite's texels, a texel to spare each way,
// hold nothing but clear ones. Grown past the view, the box's rim is all outside it and its
// clear middle changes no pixel, so it need not be drawn.
bool clear_over_view(int sprite, double x, double y, double xs, double ys) {
    const eng::Sprite* s = eng::sprite_get(sprite);
    // The negated comparisons also refuse a NaN scale, and scales under 1 are refused because the
    // range of texels to scan would grow as the sprite shrinks.
    if (!s || s->frames.empty() || !(std::fabs(xs) >= 1) || !(std::fabs(ys) >= 1)) return false;
    const eng::Image& im = s->frames[0];
    const double vx = camerax(), vy = cameray();
    // Undoes the drawing transform for the view's edges. With x in the middle of the view, a scale
    // of 10 and an origin of 50, the 640 px view maps to texels 18 to 82. A negative scale swaps
    // the two ends, hence the min and max below.
    const double u0 = (vx - x) / xs + s->xorigin, u1 = (vx + 640 - x) / xs + s->xorigin;
    const double v0 = (vy - y) / ys + s->yorigin, v1 = (vy + 480 - y) / ys + s->yorigin;
    const double ulo = std::floor(std::min(u0, u1)) - 1, uhi = std::ceil(std::max(u0, u1)) + 1;
    const double vlo = std::floor(std::min(v0, v1)) - 1, vhi = std::ceil(std::max(v0, v1)) + 1;
    if (!(ulo >= 0 && vlo >= 0 && uhi < im.w && vhi < im.h)) return false;  // the rim may show
    for (int v = int(vlo); v <= int(vhi); ++v)
        for (int u = int(ulo); u <= int(uhi); ++u)
            if (im.at(u, v) >> 24) return false;
    return true;
}

}  // namespace

void obj_finale_growtangle::draw() {
    const eng::Color mid = eng::merge_colour(eng::make_color_rgb(0, 64, 0), eng::make_color_rgb(0, 128, 0), 0.5);
    for (const int sprite : {spr("spr_battlebg_stretch"), int(boxsprite)}) {
        if (image_angle == 0 && clear_over_view(sprite, x, y, image_xscale, image_yscale)) continue;
        eng::draw_sprite_ext(sprite, 0, x, y, image_xscale, image_yscale, image_angle, mid, image_alpha);
    }
}

// ---- the funnel ----

void obj_jneo_warped_box::create() {
    // The box's edges are copied once and the heart is confined by these copies from then on, so
    // later changes to the real box do not move them. The real box is hidden, not destroyed, and
    // destroy() shows it again.
    const ffa::Box b = ffa::box();
    minx = b.left;
    maxx = b.right;
    miny = b.top;
    maxy = b.bottom;
    suckx = b.x + 100;
    upper_sucky = b.y - 40;
    lower_sucky = b.y + 40;
    if (obj_growtangle* g = eng::find<obj_growtangle>()) g->image_alpha = 0;
    // The other solids are enlarged to 3 for the funnel's life, and destroy() puts them to 2. The
    // box is itself a battlesolid, so it is left out by type.
    eng::with<obj_battlesolid>([](obj_battlesolid& s) {
        if (!s.is<obj_growtangle>()) s.image_xscale = s.image_yscale = 3;
    });
}

// Turns the timer into a pull from 0 to about 1. In state 1 the head sets the timer through
// funnel_follows and this code just takes it down from 60 or more; in state 2 the funnel closes by
// itself.
void obj_jneo_warped_box::update_power() {
    if (state == 1) {
        if (timer >= 60) timer -= 1;
        suckpower = timer >= 59 ? timer / 60 : scr_ease_in(timer / 60, 3);
    } else if (state == 2) {
        // The cut to 30 means that closing takes at most 30 frames, however strong the pull was.
        timer = std::min(30.0, timer);
        timer = std::max(0.0, timer - 1);
        // A snapback of -1 switches off the steady pull, which needs exactly 0, yet still allows
        // the recoil test, which takes 0 or less.
        if (snapback == 0) snapback = -1;
        suckpower = scr_ease_in(timer / 30, -2);
    }
}

void obj_jneo_warped_box::end_step() {
    update_power();
    obj_heart* h = ffa::heart();
    if (!h) return;
    if (state == 0) {
        h->x = std::clamp(double(h->x), minx + 3, maxx - 20);
        h->y = std::clamp(double(h->y), miny + 3, maxy - 20);
        return;
    }
    // The right border slides from the box's edge to the mouth with the power: with maxx 395 and
    // suckx 420, a power of 0.5 puts it at 407.5.
    const double rborder = maxx + (suckx - maxx) * suckpower;
    if (snapback == 0 && stopthesucc != 1) h->x += suckpower;
    // Near the end of the turn, a heart at the mouth end is thrown back. Snapback starts at the
    // current power and loses 0.1 a frame, so a full-strength recoil lasts about ten frames and
    // weakens as it goes.
    if (snapback <= 0 && global.turntimer <= 30 && h->x >= rborder - 22) {
        snapback = suckpower;
        if (suckpower > 0.5 && !eng::exists<obj_shake>()) scr_shakescreen(*this);
    }
    if (snapback > 0) {
        h->x -= 20 * scr_ease_in(snapback, 2);
        snapback -= 0.1;
    }
    // The inner max keeps the upper limit from dropping below the lower one, which std::clamp does
    // not allow.
    h->x = std::clamp(double(h->x), minx + 3, std::max(minx + 3, rborder - 20));
    const double span = rborder - 20 - (minx + 3);
    // f is how far along the funnel the heart is, 0 at the left and 1 at the mouth. At full power
    // and f = 1 the heart is held between upper_sucky + 3 and lower_sucky - 20; at f = 0 it has
    // the box's full height.
    const double f = span > 0 ? (h->x - (minx + 3)) / span : 0;
    const double top = miny + 3 + (upper_sucky - miny) * f * suckpower;
    const double bottom = maxy - 20 - (maxy - lower_sucky) * f * suckpower;
    // Where the funnel is too narrow for the heart, the lower limit is raised to the upper one and
    // the heart is pinned there, so the clamp stays valid.
    h->y = std::clamp(double(h->y), std::max(top, miny + 3), std::max(std::min(bottom, maxy - 20), std::max(top, miny + 3)));
}

void obj_jneo_warped_box::draw() {
    // The fold advances before the alpha test, so it goes on while the funnel is hidden. Whoever
    // shows the funnel open again has to reset inhale and inhalespeed.
    inhale = std::min(1.0, inhale + inhalespeed);
    if (image_alpha <= 0) return;
    if (suckpower == 0 && inhale == 0) {
        // Still the plain box: two rectangles are the same picture for far less work.
        eng::draw_set_alpha(image_alpha);
        eng::draw_set_colour(eng::make_color_rgb(0, 192, 0));
        eng::draw_rectangle(minx, miny, maxx, maxy, false);
        eng::draw_set_colour(eng::c_black);
        eng::draw_rectangle(minx + 4, miny + 4, maxx - 4, maxy - 4, false);
        eng::draw_set_alpha(1);
        eng::draw_set_colour(eng::c_white);
        return;
    }
    const double p = suckpower;
    const double R = maxx + (suckx - maxx) * p;
    // As inhale goes from 0 to 1 the left edge travels to 8 px short of the right one, so the
    // whole shape is drawn into the mouth.
    const double L = minx + (R - 8 - minx) * inhale;
    const double T = miny + (miny + (upper_sucky - miny) * p - 8 - miny) * inhale;
    const double B = maxy + (maxy + (lower_sucky - maxy) * p + 8 - maxy) * inhale;
    const double rt = T + (upper_sucky - T) * p, rb = B + (lower_sucky - B) * p;
    const eng::Color green = eng::make_color_rgb(0, 192, 0);
    eng::draw_set_alpha(image_alpha);
    eng::draw_set_colour(green);
    // Two triangles sharing the diagonal from top left to bottom right make the slanted shape. The
    // black pair on top is set in by 3 or 4 px, and the green left around it is the rim.
    eng::draw_triangle(L, T, R, rt, R, rb, false);
    eng::draw_triangle(L, T, R, rb, L, B, false);
    eng::draw_set_colour(eng::c_black);
    eng::draw_triangle(L + 4, T + 4, R - 4, rt + 3, R - 4, rb - 3, false);
    eng::draw_triangle(L + 4, T + 4, R - 4, rb - 3, L + 4, B - 4, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

// Undoes create(): without this the real box would stay invisible and the solids enlarged after
// the funnel is gone.
void obj_jneo_warped_box::destroy() {
    if (obj_growtangle* g = eng::find<obj_growtangle>()) {
        g->image_alpha = 1;
        g->keep = 1;
    }
    eng::with<obj_battlesolid>([](obj_battlesolid& s) {
        if (!s.is<obj_growtangle>()) s.image_xscale = s.image_yscale = 2;
    });
}

void obj_jneo_warped_box::room_end() {
    if (obj_growtangle* g = eng::find<obj_growtangle>()) g->image_alpha = 1;
}

// ---- the head ----

namespace {
obj_jneo_warped_box* funnel() { return eng::find<obj_jneo_warped_box>(); }
void fade_dollars() {
    eng::with<obj_jneo_dollar>([](obj_jneo_dollar& d) { d.fade = 1; });
}
void overlay_frame(double f) {
    eng::with<obj_wreckpausespew>([f](obj_wreckpausespew& o) { o.frame = f; });
}
// Both ways out of the head's state 0 call this, so one head raises the counter once. Without a
// controller nothing happens.
void raise_special() { ffa::ctrl_set("special", ffa::ctrl_num("special", 0) + 1); }
}  // namespace

void obj_jneo_final_forme::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_final_forme");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    grazepoints = 4;
    destroyonhit = 0;
    destroyable = 0;
    // The mouth's back is a separate instance so that it can have its own depth. The head keeps
    // its id, moves it from draw() and removes it in destroy().
    auto* m = eng::world().create<obj_jneo_final_forme_mouth_back>(x, y);
    mouthback = m->id;
}

void obj_jneo_final_forme::walk() {
    // In state 0 the first 25 frames are a standstill. After that a stride takes pi / 0.05, about
    // 63 frames: the head rises 40 px and comes back to ystart, where the shake and the thud mark
    // the landing. Subtracting pi keeps the remainder, so the rhythm does not drift.
    if (formtimer >= 25 || state != 0) {
        steptimer += 0.05;
        if (steptimer >= eng::pi) {
            steptimer -= eng::pi;
            if (eng::Instance* s = scr_shakescreen(*this)) s->set_var("shakex", eng::Value(2.0));
            snd_play_name("snd_impact");
        }
    }
    y = ystart - std::sin(steptimer) * 40;
}

// Ties the funnel's end to the mouth and its strength to how close the head is. With a box centre
// of 320 and a far point of 520, the goal is 0 at x = 520, 30 at 470 and 60 from 420 on.
void obj_jneo_final_forme::funnel_follows(bool retreat) {
    obj_jneo_warped_box* w = funnel();
    if (!w) return;
    const ffa::Box b = ffa::box();
    w->suckx = std::min(b.x + 150, x + 106);
    const double far = retreat ? ffa::vx() + 520 : 520;
    const double goal = 60 * std::clamp((x - far) / (b.x + 100 - far), 0.0, 1.0);
    // On the retreat the timer takes the goal at once. On the way in it changes by at most 2 a
    // frame, so a head knocked back by a shot does not make the pull jump.
    if (retreat) w->timer = goal;
    else w->timer += std::clamp(goal - w->timer, -2.0, 2.0);
    w->upper_sucky = y + 129;
    w->lower_sucky = y + 159;
}

void obj_jneo_final_forme::become_last_attack(bool retreated) {
    const ffa::Box b = ffa::box();
    // The new object starts at the height of the body, not of the bobbing head, using the same
    // phase lead that draw() gives the body before state 2.
    auto* l = eng::world().create<obj_jneo_lastattack>(x, ystart - std::abs(std::sin(steptimer + 0.15) * 40));
    if (retreated) {
        // This has to follow creation, because create() sets the ordinary spots. The 135 is the
        // mouth's height below the origin, so shots leave level with points 40 px inside the box's
        // top and bottom.
        l->set_spots(b.top - 135 + 40, b.bottom - 135 - 40);
        global.turntimer = 300;
    }
    instance_destroy();
}

// State 0 is the approach. Being caught leads through 10 (the heart flies in), 11 (chewing) and 12
// (spitting out). Holding out leads through 1 and 2, one frame apiece, to 3, the retreat. States 0
// to 3 return early, so the code below them serves 10 to 12.
void obj_jneo_final_forme::step() {
    if (!eng::exists<obj_jneo_final_forme_hitbox>()) {
        auto* h = eng::world().create<obj_jneo_final_forme_hitbox>(x, y);
        // The hitbox takes its copy of destroyable here, once. A later change on the head has to
        // be made on the hitbox too.
        h->destroyable = destroyable;
        hitbox = h->id;
    }
    formtimer += 1;
    // Clearing the flag after 30 frames lets this long-lived body be grazed again.
    if (grazed == 1 && ++grazeclear >= 30) {
        grazed = 0;
        grazeclear = 0;
    }
    if (hurtalpha > 0) hurtalpha -= 0.1;
    const ffa::Box b = ffa::box();
    const double vx = ffa::vx();
    obj_heart* heart = ffa::heart();
    if (state == 0 || state == 1) {
        stepdir = -1;
        walk();
        if (state != 0 || formtimer >= 25) x += 1.6 * stepdir;
        // Limits how far shots can drive the head away: beyond 140 px right of the box's centre it
        // walks 5.6 px a frame and loses what is left of a push.
        if (destroyable == 1 && state == 0 && x > b.x + 140) {
            x += 4 * stepdir;
            pushback = 0;
        }
        if (destroyable == 1) funnel_follows(false);
        if (pushback > 0) {
            x += pushback * 2 / 3;
            pushback -= 1;
        }
        if (destroyable == 1 && state == 0) {
            // A negative handle means the loop has not started, so the sound and the overlay are
            // made once although this runs every frame of the approach.
            if (inhalesfx < 0) {
                inhalesfx = snd_loop_name("snd_jubbert_inhale");
                snd_volume(inhalesfx, 0.75, 0);
                snd_pitch(inhalesfx, 0.1);
                snd_pitch_time(inhalesfx, 1, 90);
                auto* o = eng::world().create<obj_wreckpausespew>(0, 0);
                o->depth = depth - 1;
                overlay = o->id;
            }
            effecttimer += 1;
            if (std::fmod(effecttimer, 6) == 0)
                for (int i = 0; i < 3; ++i)
                    if (eng::Instance* o = ffa::make_cached("obj_fyxel_power_up_orb", x + mouthx, y + mouthy)) {
                        // The three orbs share out the arc from 120 to 240 degrees in slices of
                        // 40, with a random angle inside the slice, so they spread without
                        // bunching.
                        o->set_direction(120 + 40 * i + eng::random(40));
                        o->set_var("lifetime", eng::Value(12.0));
                        o->depth = depth + 1;
                        o->image_blend = image_blend;
                    }
        }
        // The heart is caught when the head is well past the box's centre, 60 px for a box 150
        // wide, or when the heart is more than 70 px to the right of the head's origin.
        if (state == 0 && (x < b.x - b.w / 2.5 || (heart && heart->x > x + 70))) {
            state = 10;
            formtimer = 0;
            raise_special();
            if (heart) fakeheart = eng::world().create<obj_jneo_fakeheart>(heart->x, heart->y)->id;
        } else if (state == 0 && formtimer >= 320) {
            // Shots that hit also advance formtimer, so good shooting reaches 320 sooner as well
            // as holding the head back.
            raise_special();
            state = 1;
            formtimer = 45;
        } else if (state == 1) {
            overlay_frame(1);
            fade_dollars();
            state = 2;
            formtimer = 45;
            if (x > b.x + 70)
                if (obj_jneo_warped_box* w = funnel()) w->state = 2;
            image_index = 4;
            // Any angle other than 0 makes draw() use the rotating head sprite, so this small tilt
            // switches sprites before the real turn begins.
            image_angle = 1;
            if (inhalesfx >= 0) snd_stop(inhalesfx);
            if (obj_jneo_warped_box* w = funnel()) w->stopthesucc = 1;
        }
        return;
    }
    if (state == 2) {
        state = 3;
        image_index = 5;
        formtimer = 0;
        // Mirrors the phase within the stride. The sine of pi - t equals that of t, so the height
        // does not jump.
        steptimer = eng::pi - steptimer;
        destroyable = 0;
        // The hitbox holds its own copy of the flag, so clearing the head's alone would leave it
        // set here.
        eng::with<obj_jneo_final_forme_hitbox>([](obj_jneo_final_forme_hitbox& h) { h.destroyable = 0; });
        global.turntimer = 360;
        return;
    }
    if (state == 3) {
        // The tilt runs in three parts: about 12 frames up to 25 degrees, a 20-frame hold, and
        // about 12 frames down to -1 while the head slides into its final offset.
        if (movecon == 0) {
            movetimer += 1.0 / 12;
            image_angle = lerp_ease_in(image_angle, 25, std::min(1.0, movetimer), 2);
            if (movetimer >= 1) {
                movetimer = 0;
                movecon = 1;
            }
        } else if (movecon == 1) {
            timer3 += 1;
            if (timer3 >= 20) movecon = 2;
        } else {
            movetimer = std::min(1.0, movetimer + 1.0 / 12);
            image_angle = lerp_ease_in(image_angle, -1, movetimer, 2);
            headoffset_x = -12 * movetimer;
            headoffset_y = 2 * movetimer;
        }
        timer2 = std::min(100.0, timer2 + 1);
        // Covers timer2 percent of the remaining distance, so the slide starts slowly and speeds
        // up. It aims at 439, one past the 438 tested below, so that the test is certain to be
        // met.
        x = x + (vx + 439 - x) * timer2 / 100;
        if (x > b.x + 70) {
            if (obj_jneo_warped_box* w = funnel()) w->state = 2;
        } else {
            funnel_follows(true);
        }
        if (x > vx + 438) {
            // The head waits here until the tilt has finished. Arriving during the hold cuts the
            // hold short, and the last attack takes over when the closing movement is complete.
            x = vx + 438;
            if (movecon == 1) movecon = 2;
            if (movecon == 2 && movetimer >= 1) become_last_attack(true);
        }
        return;
    }
    walk();
    if (state == 10) {
        // The fake heart gains 1 px a frame up to 10. It is looked up by id each time, so a fake
        // heart that has already gone is skipped.
        fakeheart_speed = std::min(10.0, fakeheart_speed + 1);
        if (auto* f = eng::get<obj_jneo_fakeheart>(int(fakeheart))) {
            double tx = x + mouthx + 5, ty = y + mouthy;
            // Close to the target the goal moves 20 px further in, so the heart carries on into
            // the mouth instead of overshooting and turning back.
            if (f->x > tx - 10) tx += 20;
            const double d = eng::point_direction(f->x, f->y, tx, ty);
            f->x += eng::lengthdir_x(fakeheart_speed, d);
            f->y += eng::lengthdir_y(fakeheart_speed, d);
            f->speed_now = fakeheart_speed;
        }
        // The speed itself grows, so the funnel folds up faster and faster behind the heart.
        if (obj_jneo_warped_box* w = funnel()) w->inhalespeed += 0.01;
        if (formtimer > 45) {
            if (auto* f = eng::get<obj_jneo_fakeheart>(int(fakeheart))) f->state = 1;
            state = 11;
            formtimer = 0;
            image_index = 4;
            hidemouthback = 1;
            if (inhalesfx >= 0) snd_stop(inhalesfx);
            if (obj_jneo_warped_box* w = funnel()) {
                w->image_alpha = 0;
                w->timer = 0;
            }
            fade_dollars();
        }
    } else if (state == 11) {
        if (formtimer > 15 && x < vx + 438) {
            x += 4;
            // Jumping to 65 makes the steps for that frame, the last bite and the funnel's return,
            // run below in this same frame before the state changes.
            if (x >= vx + 438 && formtimer < 65) formtimer = 65;
        }
        if (formtimer >= 30 && formtimer <= 65 && std::fmod(formtimer - 30, 5) == 0) {
            snd_play_name_x("snd_hurt1", 1, eng::random_range(1.4, 2));
            if (eng::Instance* s = scr_shakescreen(*this)) s->set_var("shakex", eng::Value(1.0));
            // The bites repeat every 5 frames from 30 to 65, but dmgcon lets just the first one do
            // damage; the rest are sound and shaking.
            if (dmgcon == 0) {
                dmgcon = 1;
                // The fake heart set inv to 300 when it was made, and ffa_finale_hit would refuse
                // the hit without this.
                global.inv = -1;
                ffa_finale_hit();
            }
        }
        obj_growtangle* g = eng::find<obj_growtangle>();
        if (formtimer == 50 && g) {
            g->timer = 0;
            g->growcon = 1;
            g->image_alpha = 1;
        }
        if (formtimer == 65) {
            if (obj_jneo_warped_box* w = funnel()) {
                // Brings the funnel back unfolded in place of the real box, which is hidden again
                // so that the two are not drawn over each other.
                w->inhale = 0;
                w->inhalespeed = 0;
                w->image_alpha = 1;
            }
            if (g) g->image_alpha = 0;
        }
        if (x > vx + 438 || (x >= vx + 438 && formtimer >= 65)) {
            // When the head is already in place before frame 50, the step above that restarts the
            // box's growth has not run, so it is done here.
            if (formtimer < 50 && g) {
                g->timer = 0;
                g->growcon = 1;
                g->image_alpha = 1;
            }
            formtimer = 0;
            state = 12;
            if (auto* f = eng::get<obj_jneo_fakeheart>(int(fakeheart))) {
                // The fake heart is moved to the mouth before state 2 sends it flying, since it
                // was parked out of sight while being chewed.
                f->x = x + mouthx;
                f->y = y + mouthy;
                f->state = 2;
            }
            image_index = 5;
        }
    } else if (state == 12) {
        overlay_frame(1);
        movetimer = std::min(1.0, movetimer + 1.0 / 12);
        headoffset_x = -12 * movetimer;
        headoffset_y = 2 * movetimer;
        // Both conditions must hold, so the fake heart has at least 30 frames and the head has
        // reached its final offset before the swap.
        if (formtimer >= 30 && movetimer >= 1) become_last_attack(false);
    }
}

// The shot is spent first, whatever the head's state, so shots stop on the head even when they
// cannot push it.
void obj_jneo_final_forme::pushed(obj_yheart_shot& s, bool at_hitbox) {
    const bool big = ffa::is_big(s);
    ffa::spend(s);
    if (destroyable != 1 || state != 0) return;
    ffa::hurt_sound();
    hurtalpha = 1;
    if (big) {
        // A push moves the head by two thirds of its count and then counts down, so 13 gives 2/3 *
        // 91, about 61 px, and 10 gives about 37. It is assigned, not added, so a second big shot
        // restarts the push. Small shots shift the head at once.
        pushback = at_hitbox ? 13 : 10;
        formtimer += at_hitbox ? 13 : 10;
    } else {
        x += at_hitbox ? 7 : 6;
        formtimer += at_hitbox ? 5 : 4;
    }
}

void obj_jneo_final_forme::shot_hit(obj_yheart_shot& s) {
    if (s.is_alive()) pushed(s, false);
}

void obj_jneo_final_forme::user_event(int n) {
    // Contact is answered here and not passed on, so the parent's own handling of event 5 does not
    // run as well.
    if (n == 5) {
        if (active == 1) ffa_finale_hit();
        return;
    }
    obj_jneo_attackbullet::user_event(n);
}

void obj_jneo_final_forme::draw() {
    // The body follows the same stride a little ahead of the head, which makes them sway apart.
    // The added phase can pass pi, where the sine turns negative, so the absolute value keeps the
    // body from dropping below ystart.
    const double bodyy = ystart - std::abs(std::sin(steptimer + (state >= 2 ? 0.05 : 0.15)) * 40);
    eng::draw_sprite_ext(sprite_index, 3, x, bodyy, image_xscale, image_yscale, 0, eng::c_white, image_alpha);
    eng::Color blend = eng::c_white;
    double frame = image_index;
    if (intro != 0) {
        introtimer += 1;
        // Black until introtimer is 15, then an even change to white that ends at 60.
        const double t = std::clamp((introtimer / 30 - 0.5) / 1.5, 0.0, 1.0);
        blend = eng::merge_colour(eng::c_black, eng::c_white, t);
        frame = 4;
        if (introtimer >= 68) intro = 0;
    }
    double hx = x + headoffset_x, hy = y + headoffset_y;
    if ((state >= 2 && state <= 9) || (state == 11 && formtimer >= 30 && formtimer <= 70)) {
        const double j = state == 3 ? 2 : 1;
        hx += eng::random_range(-j, j);
        hy += eng::random_range(-j, j);
    }
    // The rotating sprite has a different origin, and the 138 and 135 put its pivot in the right
    // place on the head.
    if (image_angle != 0)
        eng::draw_sprite_ext(spr("spr_jneo_final_forme_head_rotate_origin"), frame, x + 138 + headoffset_x,
                             y + 135 + headoffset_y, image_xscale, image_yscale, image_angle, blend, image_alpha);
    else
        eng::draw_sprite_ext(sprite_index, frame, hx, hy, image_xscale, image_yscale, 0, blend, image_alpha);
    if (intro != 0)
        eng::draw_sprite_ext(sprite_index, 2, hx, hy, image_xscale, image_yscale, 0, eng::c_white, 1 - blend / 16777215.0);
    if (destroyable == 1 && state == 0 && hurtalpha > 0)
        eng::draw_sprite_ext(sprite_index, frame, hx, hy, image_xscale, image_yscale, 0, eng::make_color_rgb(255, 255, 0),
                             hurtalpha);
    if (eng::Instance* m = eng::world().find_id(int(mouthback))) {
        // The mouth's back takes the jittered position worked out above, so it shakes together
        // with the head.
        m->x = hx;
        m->y = hy;
        m->visible = image_index == 5 && hidemouthback == 0;
        if (obj_heart* h = ffa::heart()) m->depth = h->depth + 1;
        else m->depth = depth + 1;
    }
}

void obj_jneo_final_forme::destroy() {
    // The mouth's back has no step of its own and would stay on screen, and the inhaling loop
    // would go on playing, if the head did not end them.
    if (eng::Instance* m = eng::world().find_id(int(mouthback))) m->instance_destroy();
    if (inhalesfx >= 0) snd_stop(inhalesfx);
}

void obj_jneo_final_forme_mouth_back::create() {
    sprite_index = spr("spr_jneo_final_forme");
    image_index = 7;
    image_speed = 0;
    image_xscale = image_yscale = 2;
}

void obj_jneo_final_forme_hitbox::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_final_forme_hitbox");
    visible = false;
    destroyonhit = 0;
    active = 0;  // it takes shots; the head itself is what hurts
}

void obj_jneo_final_forme_hitbox::step() {
    auto* head = eng::find<obj_jneo_final_forme>();
    if (!head) {
        instance_destroy();
        return;
    }
    // Follows the mouth and removes itself once the head is gone, so the head need not clean it
    // up.
    x = head->x + head->mouthx + 40;
    y = head->y + head->mouthy - 20;
}

void obj_jneo_final_forme_hitbox::user_event(int n) {
    if (n != 5) obj_jneo_attackbullet::user_event(n);
}

void obj_jneo_final_forme_hitbox::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive()) return;
    // Hits are passed to the head with the flag for the stronger push. Without a head the shot is
    // still used up.
    if (auto* head = eng::find<obj_jneo_final_forme>()) head->pushed(s, true);
    else ffa::spend(s);
}

// ---- dollars ----

void obj_jneo_dollar::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_dollar");
    image_speed = 0;
    image_alpha = 0;
    // The factor 3 cancels when there is no boss, since the fallback comes back and is divided
    // again. With a boss the result is a third of its value, rounded down: 100 gives 33.
    damage = std::floor(ffa::boss_damage(damage * 3) / 3);
    grazepoints = 4;
    destroyable = 0;
}

void obj_jneo_dollar::step() {
    // A fading dollar stops and disappears within ten frames. The early return keeps it from
    // homing in again, and user_event ignores contact meanwhile.
    if (fade == 1) {
        image_alpha -= 0.1;
        set_speed(0);
        if (image_alpha <= 0) instance_destroy();
        return;
    }
    image_alpha = std::min(1.0, image_alpha + 0.1);
    auto* head = eng::find<obj_jneo_final_forme>();
    if (!head) return;
    const double mx = head->x + 90, my = head->y + 142;
    // Near the mouth the height is corrected directly by up to 5 px a frame, so dollars coming in
    // at an angle still line up with the opening.
    if (x > mx - 50) y += std::clamp(my - y, -5.0, 5.0);
    if (x < mx - 10) {
        set_direction(eng::point_direction(x, y, mx, my));
        friction = -0.1;
    }
    // From 200 to 50 px before the mouth the scale goes from twice startscale to 2, so dollars of
    // different sizes enter at one size.
    const double t = std::clamp((x - (mx - 200)) / 150, 0.0, 1.0);
    image_xscale = image_yscale = 2 * eng::lerp(startscale, 1, t);
    if (x > mx + 50) {
        snd_play_name("snd_swallow");
        instance_destroy();
    }
}

void obj_jneo_dollar::user_event(int n) {
    if (n == 5) {
        if (fade == 1 || active != 1) return;
        ffa_finale_hit();
        instance_destroy();
        return;
    }
    obj_jneo_attackbullet::user_event(n);
}

// ---- the fake heart ----

void obj_jneo_fakeheart::create() {
    sprite_index = spr("spr_heart");
    image_speed = 0;
    // Takes the real heart's place: copies its depth and sprite, then hides it. Whoever ends this
    // object relies on destroy() to give the heart back.
    if (obj_heart* h = ffa::heart()) {
        depth = h->depth;
        h->image_alpha = 0;
        h->color = 0;
        sprite_index = h->sprite_index;
    }
    // Keeps hits off while the heart is in the mouth. Code that means to hurt during this time has
    // to set inv to -1 first.
    global.inv = 300;
}

void obj_jneo_fakeheart::end_step() {
    obj_heart* h = ffa::heart();
    const ffa::Box b = ffa::box();
    // The head sets states 0, 1 and 2 from outside. The step from 2 to 3, and the end, happen in
    // here.
    if (state == 0) {
        image_angle -= 2 * speed_now;
    } else if (state == 1) {
        visible = false;
        image_angle = 0;
        x = b.x + 400;
    } else if (state == 2) {
        visible = true;
        image_angle += 60;
        x -= 20;
        // The extra 20 is one frame's travel, so the flight is stopped before it could pass the
        // edge and is then set exactly 4 px inside it.
        if (x <= b.left + 4 + 20) {
            x = b.left + 4;
            if (h) {
                h->x = x;
                h->y = y;
                h->color = 1;
            }
            state = 3;
            // Lifts the 300 set in create() so that the landing really hurts.
            global.inv = -1;
            ffa_finale_hit();
            eng::with<obj_dmgwriter>([this](obj_dmgwriter& d) { d.depth = depth - 1; });
            heartspeed = 8;
            image_angle = std::fmod(image_angle, 360) + 180;
        }
    } else if (state == 3) {
        if (h) {
            // The real heart rebounds by 8, 6.5, 5, 3.5, 2 and 0.5 px, 25.5 in all over six
            // frames, with this object drawn on top of it until it ends.
            h->x += heartspeed;
            x = h->x;
            y = h->y;
        }
        heartspeed -= 1.5;
        image_angle = eng::lerp(0, image_angle, std::max(0.0, heartspeed / 8));
        if (heartspeed <= 0) {
            if (h) {
                h->image_alpha = 1;
                h->color = 1;
            }
            instance_destroy();
        }
    }
}

void obj_jneo_fakeheart::draw() {
    if (!visible) return;
    eng::draw_sprite_ext(sprite_index, image_index, x + 8, y + 8, 1, 1, image_angle, eng::c_white, 1);
}

void obj_jneo_fakeheart::destroy() {
    // Runs on an early end too, so the heart becomes visible at the last drawn position even if
    // the turn is cut short.
    if (obj_heart* h = ffa::heart()) {
        h->image_alpha = 1;
        h->x = x;
        h->y = y;
        h->color = 1;
    }
    // Once the turn is over the long protection is dropped, so it does not carry on past the
    // attack.
    if (global.turntimer <= 0) global.inv = -1;
}

// ---- the playback overlay ----

void obj_wreckpausespew::create() {
    static const std::string kPlayback = "spr_jneo_playback";  // made once: one comes every wave
    playback_sprite = scr_trel_get_sprite(kPlayback);
}

void obj_wreckpausespew::draw() {
    eng::draw_sprite_ext(int(playback_sprite), frame, ffa::vx() + 20, ffa::vy() + 400, 2, 2, 0, eng::c_white, 1);
}

// ---- the last attack ----

void obj_jneo_lastattack::set_spots(double top, double bottom) {
    yspot0 = top;
    yspot1 = bottom;
}

void obj_jneo_lastattack::create() {
    const ffa::Box b = ffa::box();
    set_spots(b.top - 135, b.bottom - 135);
    // Uses the same offsets as the hitbox's own step, 66 + 30 and 135 - 40, so it does not jump on
    // its first frame.
    eng::world().create<obj_jneo_lastattack_hitbox>(x + 96, y + 95);
    overlay_frame(2);
    movetimer = 1;  // the first move is a frame shorter
}

// While con is 0 the face moves between two heights and fires a volley. After that timer runs the
// closing sequence that ends in the giant shot.
void obj_jneo_lastattack::step() {
    // One bite is half a sine wave: the jaws part by up to about 30 px each and shut when the sine
    // turns negative, on the tenth frame.
    auto bite = [this] {
        if (shotmouthopen == 0) return;
        shotmouthopentimer += 1;
        mouthtopy = -std::sin(shotmouthopentimer / 3) * 30;
        mouthbottomy = -mouthtopy;
        mouthangle = mouthtopy;
        if (mouthbottomy < 0) {
            mouthtopy = mouthbottomy = mouthangle = 0;
            shotmouthopen = 0;
        }
    };
    if (hurtalpha > 0) hurtalpha -= 0.1;
    jx = jy = 0;
    if (con == 0) {
        movetimer += 1;
        const double goal = ycurrent == 1 ? yspot1 : yspot0;
        if (movetimer < 15) {
            // Fourteen steps of 0.122 of the gap cover about 84 percent of it, so the face turns
            // round before quite reaching its spot. The fifteenth frame switches the goal.
            y += (goal - y) * 0.122;
        } else {
            movetimer = 0;
            count += 1;
            ycurrent = ycurrent == 1 ? 0 : 1;
        }
        shottimer += 1;
        if (shottimer >= 15) {
            auto* s = eng::world().create<obj_jneo_bigshot>(x + 100, y + 135);
            s->set_hspeed(-6);
            s->friction = -0.25;
            // Starting from count / 4 shortens the reload as the volley goes on: at a count of 8
            // the next shot comes after 13 frames instead of 15.
            shottimer = count / 4;
            shotmouthopen = 1;
            shotmouthopentimer = 0;
            snd_play_name_x("snd_jneo_shoot", 0.75, 0.7);
        }
        bite();
        // The volley ends after ten moves, about 150 frames, or sooner when shots wear down
        // skip_1st_part_hp and the hitbox sets endattack.
        if (count >= 10 || endattack == 1) {
            con = 1;
            timer = 0;
            endattack = 1;
        }
        return;
    }
    timer += 1;
    y += ((yspot0 + yspot1) / 2 - y) * 0.1;
    // For 9 frames the jaws draw together as a wind-up, then they open wide until frame 24. Past
    // that just the trembling goes on.
    if (timer <= 9) {
        mouthbottomy += (0 - mouthbottomy) * 0.2;
        mouthtopy += (20 - mouthtopy) * 0.2;
    } else {
        if (timer <= 24) {
            mouthbottomy += (120 - mouthbottomy) * 0.04;
            mouthtopy += (-100 - mouthtopy) * 0.04;
            mouthangle += (-45 - mouthangle) * 0.05;
        }
        mouthtopy += std::sin(2 * timer) * 4;
        mouthbottomy -= std::sin(2 * timer) * 4;
        mouthangle -= std::sin(timer) * 5;
        jx = eng::random_range(-1, 1);
        jy = eng::random_range(-1, 1);
    }
    if (timer == 11) {
        auto* g = eng::world().create<obj_jneo_bigshot>(x + 131, y + 135);
        g->giant = 1;
        g->sprite_index = spr("spr_jneo_bigshot_l");
        // Starts at no size because the giant shot's own step sets its scale frame by frame.
        g->image_xscale = g->image_yscale = 0;
        for (double p : {0.4, 0.6, 0.8, 0.9}) snd_play_name_x("snd_jneo_shoot", 0.7, p);
    }
}

void obj_jneo_lastattack::draw() {
    const double dx = x + jx, dy = y + jy;
    const int top = spr("spr_jneo_lastattack_head_top"), jaws = spr("spr_jneo_lastattack_head");
    eng::draw_sprite_ext(spr("spr_jneo_final_forme"), 3, dx, dy, 2, 2, 0, eng::c_white, 1);
    // The upper head and the jaw are placed by the same formulas in the yellow hurt pass below, so
    // both passes have to change together.
    eng::draw_sprite_ext(top, 0, dx + 60 + mouthbottomy / 2 + 66, dy + mouthtopy + 135, 2, 2, mouthangle, eng::c_white, 1);
    eng::draw_sprite_ext(jaws, 1, dx + mouthbottomy / 2 + 66, dy + mouthbottomy + 135, 2, 2, 0, eng::c_white, 1);
    if (hurtalpha > 0) {
        const eng::Color yellow = eng::make_color_rgb(255, 255, 0);
        eng::draw_sprite_ext(top, 0, dx + 60 + mouthbottomy / 2 + 66, dy + mouthtopy + 135, 2, 2, mouthangle, yellow,
                             hurtalpha);
        eng::draw_sprite_ext(jaws, 1, dx + mouthbottomy / 2 + 66, dy + mouthbottomy + 135, 2, 2, 0, yellow, hurtalpha);
    }
}

void obj_jneo_lastattack::destroy() {
    // The overlay was made by the head and outlives it on purpose of the code flow, so the last
    // attack, which ends later, removes it.
    eng::with<obj_wreckpausespew>([](obj_wreckpausespew& o) { o.instance_destroy(); });
}

void obj_jneo_lastattack_hitbox::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_lastattack_hitbox");
    image_xscale = 4;
    image_yscale = 6;
    destroyonhit = 0;
    active = 0;
    visible = false;
}

void obj_jneo_lastattack_hitbox::step() {
    auto* l = eng::find<obj_jneo_lastattack>();
    if (!l) {
        instance_destroy();
        return;
    }
    x = l->x + 66 + 30;
    y = l->y + 135 - 40;
}

void obj_jneo_lastattack_hitbox::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive()) return;
    // The damage is read before the shot is spent, because spending it ends the shot.
    const double dmg = ffa::shot_damage(s);
    ffa::spend(s);
    auto* l = eng::find<obj_jneo_lastattack>();
    if (!l || l->endattack == 2) return;
    ffa::hurt_sound();
    l->hurtalpha = 1;
    // Shots wear this counter down during the volley alone. Later hits still flash and sound until
    // the giant shot sets endattack to 2.
    if (l->endattack == 0) {
        l->skip_1st_part_hp -= dmg;
        if (l->skip_1st_part_hp < 1) l->endattack = 1;
    }
}

// ---- the big shots ----

void obj_jneo_bigshot::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_bigshot_s");
    image_speed = 0;
    destroyonhit = 0;
    damage = std::floor(ffa::boss_damage(damage * 3) / 3);
    grazepoints = 4;
    image_xscale = 1;
    image_yscale = 2;
    if (obj_heart* h = ffa::heart()) depth = h->depth - 5;
}

void obj_jneo_bigshot::step() {
    // The counter starts at 1, so the blast lasts 13 frames. The rumble is then faded over 70, and
    // the boss is given the same number in stoprumblesfx.
    if (exploding > 0) {
        exploding += 1;
        if (exploding > 13) {
            auto* s = eng::world().create<obj_jneo_smoke>(ffa::vx() + 320, ffa::vy() + 240);
            (void)s;
            snd_volume(snd_find("snd_rumble"), 0, 70);
            ffa::boss_set("stoprumblesfx", 70);
            instance_destroy();
        }
        return;
    }
    if (giant == 1) {
        timer2 += 1;
        if (auto* l = eng::find<obj_jneo_lastattack>()) depth = timer2 <= 10 ? l->depth + 1 : l->depth - 1;
        // Grows evenly to a scale of 2 in 15 frames and starts to move on the last of them.
        if (timer2 <= 15) image_xscale = image_yscale = 2 * timer2 / 15;
        if (timer2 == 15) {
            set_hspeed(-1);
            friction = -0.05;
        }
        x += eng::random_range(-1, 1);
        // The height is taken from ystart each frame, so its jitter does not build up, whereas the
        // jitter in x adds to the position.
        y = ystart + eng::random_range(-4, 4);
        if (playerhit == 1) {
            user_event(0);
            return;
        }
        if (x < ffa::vx() + 400) {
            // Without any contact the giant shot still goes off here: playerhit is set now and the
            // check above detonates it on the next frame. Setting endattack to 2 makes the face
            // ignore shots from this point.
            damage = 0;
            if (auto* l = eng::find<obj_jneo_lastattack>()) l->endattack = 2;
            playerhit = 1;
        }
    } else {
        image_xscale += (2 - image_xscale) * 0.2;
        if (ffa_outside_room(*this)) instance_destroy();
    }
}

void obj_jneo_bigshot::user_event(int n) {
    if (n == 5) {
        if (active != 1) return;
        ffa_finale_hit();
        // Contact hurts through the shared hit first and then detonates. playerhit has to be set
        // before event 0, which refuses to run without it.
        if (giant == 1) {
            playerhit = 1;
            user_event(0);
        }
        return;
    }
    if (n == 0) {
        // The second test makes the explosion start once, even if contact and the position check
        // both ask for it.
        if (playerhit != 1 || exploding > 0) return;
        exploding = 1;
        set_speed(0);
        friction = 0;
        depth -= 40;
        active = 0;
        if (auto* l = eng::find<obj_jneo_lastattack>()) l->endattack = 3;
        snd_loop_name("snd_rumble");
        snd_play_name_x("snd_badexplosion", 0.6, 1);
        return;
    }
    obj_jneo_attackbullet::user_event(n);
}

void obj_jneo_bigshot::draw() {
    draw_self();
    if (exploding <= 0) return;
    eng::draw_sprite_ext(spr("spr_jneo_bigcircle"), 0, x - 50, y, image_xscale + 2 * exploding, image_yscale + exploding,
                         0, eng::c_white, 1);
    // The white cover is complete at a count of 12, before the blast ends, so the objects are
    // swapped behind a fully white screen.
    eng::draw_set_alpha(std::min(1.0, exploding / 12));
    eng::draw_set_colour(eng::c_white);
    eng::draw_rectangle(ffa::vx() - 20, ffa::vy() - 20, ffa::vx() + 680, ffa::vy() + 520, false);
    eng::draw_set_alpha(1);
}

void obj_jneo_bigshot::destroy() {
    eng::with<obj_fadeout>([](obj_fadeout& f) { f.instance_destroy(); });
    auto* f = eng::world().create<obj_fadein>(ffa::vx(), ffa::vy());
    f->image_blend = eng::c_white;
    f->fadespeed = -0.034;
    global.turntimer = 1;
    eng::with<obj_jneo_lastattack>([](obj_jneo_lastattack& l) { l.instance_destroy(); });
    eng::with<obj_jneo_lastattack_hitbox>([](obj_jneo_lastattack_hitbox& h) { h.instance_destroy(); });
    // The giant shot pays out 5 mercy. Where earn_mercy refuses, the boss loses 5 percent of its
    // maximum HP instead and is left with at least 1.
    if (giant == 1 && !ffa::earn_mercy(5)) ffa::cost_boss_hp(0.05);
}

void obj_jneo_smoke::create() {
    sprite_index = spr("spr_jneo_smoke");
    image_speed = 0;
    image_xscale = image_yscale = 2;
}

void obj_jneo_smoke::step() {
    // Growth and fade are both spread over 75 frames: the scale gains 0.15 in all while a fully
    // opaque cloud fades to nothing.
    image_xscale += 0.15 / 75;
    image_yscale = image_xscale;
    image_alpha -= 1.0 / 75;
    if (image_alpha <= 0) instance_destroy();
}
