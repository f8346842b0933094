/*
 * Builds a large face from four instances of one class: type 0 is the face itself, and types 1 to
 * 3 are eyes, nose and mouth, each with its own health and firing pattern. user_event(0) creates
 * the three parts and fills in their fields, and the first step() does the setup that depends on
 * type. Health is normally kept on the boss, so damage to a part outlasts the instance. Broken
 * parts stop firing, and the others read how many are broken to fire sooner or wilder. On a first
 * showing all of them crash in from the right before any pattern runs.
 */
#include "game/bosses/finalform/attacks/face.h"

#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/battle_common.h"
#include "game/battle/bullets/wire_lasers.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/core/sound.h"
#include "game/overworld/camera.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_jneo_faceattack) {}
VEL_REGISTER(obj_jneo_faceattack_target) {}

namespace {
// Indexed by type. Slot 0 is null, so a type must be checked to be 1 to 3 before it is used here.
const char* const kHpField[4] = {nullptr, "eyeshp", "nosehp", "mouthhp"};
// The weak spot of each part, from its origin: where the marker goes and where sparks fly.
const double kSpot[4][2] = {{0, 0}, {62, 32}, {34, 64}, {52, 102}};
const double kCentre[4][2] = {{0, 0}, {58, 32}, {30, 64}, {48, 102}};
// Counts broken parts and leaves out the face. Only unbroken parts ask, so with one set of parts
// the answer is 0, 1 or 2.
int broken_faces() {
    int n = 0;
    eng::with<obj_jneo_faceattack>([&](obj_jneo_faceattack& f) {
        if (f.type != 0 && f.broken == 1) n += 1;
    });
    return n;
}
}  // namespace

void obj_jneo_faceattack_target::create() {
    sprite_index = spr("spr_jneo_faceattack_target");
    image_xscale = image_yscale = 0.4;
    image_speed = 0;
}

void obj_jneo_faceattack::create() {
    obj_jneo_bulletparent::create();
    hp = 16;
    grazepoints = 1;
    image_alpha = 0;
    image_speed = 0;
}

// The boss's field wins over hp when there is a boss and ownhp is 0. Otherwise, and for the face,
// the instance's own hp counts.
double obj_jneo_faceattack::part_hp() const {
    if (type < 1 || type > 3) return hp;
    return ffa::boss() && ownhp == 0 ? ffa::boss_num(kHpField[int(type)], hp) : hp;
}

// hp is written as well, so it stays a usable fallback for part_hp().
void obj_jneo_faceattack::set_part_hp(double v) {
    hp = v;
    if (type >= 1 && type <= 3 && ownhp == 0 && ffa::boss()) ffa::boss_set(kHpField[int(type)], v);
}

void obj_jneo_faceattack::user_event(int n) {
    if (n == 0) {
        const bool shattered = ffa::boss_num("facebroken", 0) == 1;
        for (int t = 1; t <= 3; ++t) {
            auto* p = eng::world().create<obj_jneo_faceattack>(x, y);
            p->type = t;
            // When facebroken is 1 the parts start at -1 and with ownhp set. They then show as
            // broken from the start without touching the health stored on the boss.
            p->hp = shattered ? -1 : ffa::boss() ? ffa::boss_num(kHpField[t], 16) : 16;
            p->ownhp = shattered ? 1 : 0;
            p->target = target;
            p->damage = damage;
            p->first_time = first_time;
        }
    } else if (n == 2) {
        if (type < 1 || type > 3) return;
        auto* m = eng::world().create<obj_jneo_faceattack_target>(x + kSpot[int(type)][0], y + kSpot[int(type)][1]);
        m->depth = depth - 999;
        // Kept so that step() can remove this part's marker when it breaks.
        targ = m->id;
    } else {
        obj_jneo_bulletparent::user_event(n);
    }
}

// Setup that can't be done in create(), because the creator sets type, hp and first_time only
// afterwards.
void obj_jneo_faceattack::first_step() {
    static const char* const kSprite[4] = {"spr_jubbertneo_faceAttack_face", "spr_jubbertneo_faceAttack_eyes",
                                           "spr_jubbertneo_faceAttack_nose", "spr_jubbertneo_faceAttack_mouth"};
    sprite_index = spr(kSprite[std::clamp(int(type), 0, 3)]);
    if (type != 0) {
        // On a first showing the marker waits until smash_in() has finished, since it is placed
        // from the part's position and would be left behind.
        if (!first_time) user_event(2);
        image_index = 1;
        if (part_hp() <= 0) {
            broken = 1;
            image_index = type == 3 ? 4 : 2;
        }
    } else {
        // Puts the face behind its parts.
        depth += 10;
    }
    if (first_time) {
        image_alpha = 1;
        restx = x;
        growtangle_x = ffa::box().x;
        x = ffa::vx() + 730;
        intro_timer = 0;
    } else {
        // -1 means no entrance is running, which lets step() go straight on.
        intro_timer = -1;
    }
    init = 1;
}

// intro_timer 0 is the rush to restx, with growing speed, and 1 to 15 the recoil. Each of the four
// instances runs it for itself, but only type 0 shakes the screen and moves the box.
void obj_jneo_faceattack::smash_in() {
    obj_growtangle* box = eng::find<obj_growtangle>();
    if (intro_timer == 0) {
        x -= smashspeed;
        smashspeed += 0.5;
        if (x <= restx) {
            x = restx;
            intro_timer = 1;
            if (type == 0) {
                scr_shakescreen(*this);
                snd_play_name("snd_crash");
            }
        }
        return;
    }
    // Half a sine wave: about 4 pixels at 1, nearly 20 at 7 and 8, and back to 0 at 15. The box
    // gets the same offset, so it seems to be shoved by the face.
    const double push = std::sin(eng::pi * intro_timer / 15) * 20;
    x = restx - push;
    if (type == 0 && box) box->x = growtangle_x - push;
    intro_timer += 1;
    if (intro_timer > 15) {
        x = restx;
        if (type == 0 && box) box->x = growtangle_x;
        intro_timer = -1;
        // Tells end_step() that the recoil has just ended.
        recoil_done = 1;
        if (type != 0) user_event(2);
    }
}

void obj_jneo_faceattack::step() {
    if (init == 0) first_step();
    if (first_time && intro_timer >= 0) {
        smash_in();
        // Neither the timer nor the fade nor the patterns advance during the entrance.
        return;
    }
    // Runs once per part, also for one that was broken from the start.
    if (broken == 1 && destroytarget == 0) {
        destroytarget = 1;
        if (eng::Instance* m = eng::world().find_id(int(targ))) m->instance_destroy();
    }
    timer += 1;
    if (global.turntimer > 21 && image_alpha < 1) image_alpha = std::min(1.0, image_alpha + 0.1);
    if (explodetimer > 0) {
        // From 16 this gives a burst at each even value, eight in all.
        if (std::fmod(explodetimer, 2) == 0) {
            const double cx = x + kCentre[std::clamp(int(type), 0, 3)][0], cy = y + kCentre[std::clamp(int(type), 0, 3)][1];
            if (eng::Instance* c = ffa::make_cached("obj_boxing_crescent", cx + eng::random_range(-25, 25),
                                            cy + eng::random_range(-25, 25)))
                c->depth = depth - 100;
        }
        explodetimer -= 1;
    }
    if (invincibilitytimer > 0) invincibilitytimer -= 1;
    if (hurtflashtimer > 0) hurtflashtimer -= 1;
    if (shootflashtimer > 0) shootflashtimer -= 1;
    if (broken == 0 && type != 0) pattern();
    if (broken == 1) image_index = type == 3 ? 4 : 2;
}

// Takes any instance, so the fields are set by name. Called after the bullet's movement has been
// set up.
void obj_jneo_faceattack::fire(eng::Instance& b) {
    scr_bullet_inherit(*this, b.id);
    b.set_var("target", eng::Value(target));
    b.set_var("damage", eng::Value(damage));
    b.set_var("element", eng::Value(6.0));
    b.depth = depth - 1;
}

void obj_jneo_faceattack::pattern() {
    double hx = 0, hy = 0;
    const bool heart = heart_centre(hx, hy);
    if (type == 1) {
        // The aim is taken once per round, so the seven shots at 30, 33 and on to 48 follow one
        // line and the heart can step out of it.
        if (timer == 30 || laserinit == 0) {
            laserinit = 1;
            if (obj_heart* h = ffa::heart()) aim = eng::point_direction(x + 46, y + 32, h->x + 10, h->y + 10);
            brokenmod = broken_faces();
        }
        if (timer >= 30 && std::fmod(timer - 30, 3) == 0 && global.turntimer > 21) {
            auto* l = eng::world().create<obj_zipcoil_bullet_lasercircle>(x + 46, y + 32);
            // With both other parts broken each shot strays by up to 16 degrees.
            l->my_angle = aim + (brokenmod == 2 ? eng::random_range(-16, 16) : 0);
            l->my_speed = 7;
            l->my_accel = 0.25 * brokenmod;
            l->my_angle_change = 0;
            l->image_yscale = 2;
            fire(*l);
            shootflashtimer = 3;
        }
        // The later restart shortens the round from 50 steps to 45 with one part broken and 40
        // with two.
        if (timer >= 50) timer = 5 * brokenmod;
    } else if (type == 2) {
        if (timer == 70 && noseinit == 0) {
            noseinit = 1;
            brokenmod = broken_faces();
        }
        // Volleys at 80, 85 and 90; the last one fires before the reset below in the same step.
        // Each is a fan of three with one shared random shift, so its spacing stays even.
        if (timer >= 80 && std::fmod(timer - 80, 5) == 0) {
            const double shift = brokenmod == 2 ? eng::random_range(-2, 2) : 0;
            for (double vs : {-4.0, 0.5, 5.0}) {
                auto* b = eng::world().create<obj_regularbullet>(x, y);
                b->sprite_index = spr("spr_jubbertneo_faceAttack_nose_bullet");
                b->image_xscale = b->image_yscale = 2;
                b->gravity = 0.6;
                // Gravity points left here, so the bullets gather speed towards the box instead of
                // falling.
                b->gravity_direction = 180;
                b->friction = 0.4;
                b->set_hspeed(-3);
                b->set_vspeed(vs + shift);
                fire(*b);
            }
            shootflashtimer = 3;
        }
        // Leaves 64, 54 or 44 steps per round for 0, 1 or 2 broken parts.
        if (timer >= 90) timer = 26 + 10 * brokenmod;
    } else if (type == 3) {
        if (timer == 10 && eyesinit == 0) {
            eyesinit = 1;
            brokenmod = broken_faces();
        }
        if (timer >= 10) {
            image_index = 3;
            // Six wisps, at 10, 16 and on to 40, while the mouth shows frame 3.
            if (std::fmod(timer - 10, 6) == 0 && timer < 42) {
                auto* b = eng::world().create<obj_regularbullet>(x + 30, y + 98);
                b->sprite_index = spr("spr_jubbertneo_faceAttack_wisp");
                b->set_hspeed(eng::random_range(-7, -4));
                b->set_vspeed(eng::random_range(-2, 6) + (heart && hy >= ffa::box().y ? 1 : 0));
                // Negative gravity aimed down pulls the wisps upwards, so those that start out
                // falling curve back up.
                b->gravity = -0.2;
                b->gravity_direction = 270;
                fire(*b);
                shootflashtimer = 3;
            }
        }
        if (timer >= 42) {
            image_index = 1;
            // The pause before the next round is 50 steps, 30 with one part broken and 10 with
            // two.
            timer = -40 + 20 * brokenmod;
        }
    }
}

void obj_jneo_faceattack::end_step() {
    // The face pushes the heart about while it smashes in and for a moment after.
    if (type != 0 || !first_time) return;
    obj_heart* h = ffa::heart();
    if (!h) return;
    const ffa::Box b = ffa::box();
    const bool recoiling = intro_timer > 0;
    // With no push left to apply, the heart is not touched or clamped here.
    if (!recoiling && heart_recoil == 0 && recoil_done != 1) return;
    if (recoil_done == 1) {
        recoil_done = 2;
        // A heart at the left edge is thrown right when the recoil ends: 10, 9, 8 and so on, 55
        // pixels in all.
        if (h->x <= b.left + 4) heart_recoil = 10;
    }
    // A heart pinned at the right edge is pushed left, harder the later it is: about 1.4 at
    // intro_timer 9 and 10 at 15. Starting only from 0 lets one push die out before the next.
    if (recoiling && intro_timer > 7 && heart_recoil == 0 && h->x >= b.right - 24)
        heart_recoil = -10 * (intro_timer - 8) / 7;
    if (heart_recoil != 0) {
        h->x += heart_recoil;
        heart_recoil = heart_recoil > 0 ? std::max(0.0, heart_recoil - 1) : std::min(0.0, heart_recoil + 1);
    }
    // No push may carry the heart out of the box.
    h->x = std::clamp(double(h->x), b.left + 2, b.right - 24);
}

void obj_jneo_faceattack::shot_hit(obj_yheart_shot& s) {
    // Shots pass through the face itself and through parts that have not faded in far enough.
    if (!s.is_alive() || type == 0 || image_alpha < 0.9 || init == 0) return;
    if (broken == 1) {
        snd_play_name("snd_bump");
        ffa::spend(s);
        return;
    }
    // Ordinary shots are lost without effect while the part is flashing; a big one still counts.
    if (invincibilitytimer > 0 && !ffa::is_big(s)) {
        s.instance_destroy();
        return;
    }
    // Out of 16 health a big shot takes 4, so four are enough, or 2 in hellmode, which makes it
    // eight.
    const double loss = ffa::is_big(s) ? (ffa::boss_num("hellmode", 0) == 1 ? 2 : 4) : 1;
    set_part_hp(part_hp() - loss);
    ffa::hurt_sound();
    invincibilitytimer = 10;
    hurtflashtimer = 3;
    if (part_hp() <= 0) {
        broken = 1;
        image_index = type == 3 ? 4 : 2;
        snd_play_name("snd_break1");
        explodetimer = 16;
    }
    ffa::spend(s);
}

void obj_jneo_faceattack::draw() {
    if (init == 0) return;
    const double h = part_hp();
    // The later tests override the earlier ones: health shading, then white when broken, yellow
    // when firing, red when hurt, and the face white in all cases.
    eng::Color tint = eng::merge_colour(eng::make_color_rgb(128, 0, 128), ffa::blue_col(), std::clamp(h / 16, 0.0, 1.0));
    if (broken == 1 || h < 1) tint = eng::c_white;
    if (shootflashtimer > 0) tint = eng::make_color_rgb(255, 255, 0);
    if (hurtflashtimer > 0 || invincibilitytimer > 0) tint = eng::c_red;
    if (type == 0) tint = eng::c_white;
    const int t = int(invincibilitytimer);
    // Hides the sprite on these values of the countdown, which makes it flicker; the backing is
    // drawn regardless.
    const bool blink = t == 10 || t == 9 || t == 6 || t == 5 || t == 3 || t == 2;
    eng::draw_sprite_ext(spr("spr_battlebg_0"), 0, x - 3, y + 70, 2.4, 2, 0,
                         eng::merge_colour(eng::make_color_rgb(0, 64, 0), eng::make_color_rgb(0, 128, 0), 0.5),
                         image_alpha);
    if (!blink) eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, tint, image_alpha);
}

void obj_jneo_faceattack::destroy() {
    // Once all three are down, the parts are restored for a later face and facebroken becomes 2.
    // The first instance to get here refills the health, so the others find 16 and skip this. A
    // missing field reads as 1, which counts as unbroken.
    if (ffa::boss() && ffa::boss_num("eyeshp", 1) <= 0 && ffa::boss_num("nosehp", 1) <= 0 &&
        ffa::boss_num("mouthhp", 1) <= 0) {
        ffa::boss_set("eyeshp", 16);
        ffa::boss_set("nosehp", 16);
        ffa::boss_set("mouthhp", 16);
        ffa::boss_set("facebroken", 2);
    }
    // Removes all markers, not only this part's own.
    eng::with<obj_jneo_faceattack_target>([](obj_jneo_faceattack_target& m) { m.instance_destroy(); });
}
