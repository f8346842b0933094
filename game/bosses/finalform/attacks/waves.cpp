/*
 * Runs heads that brake, fire at the heart and speed away, and a box that bouncing blocks push
 * shut. A block striking a wall moves that wall inward; a block broken by shots adds to the box's
 * sizeup, which the box's step pays out as growth on all four sides before it tests for a crush.
 * Broken blocks wait ten steps, then split into smaller ones, with outlines spreading to the box.
 * The box copies the battle box's bounds when created, hides it on its first step and shows it
 * again in destroy. Without the box, blocks have no walls to bounce off.
 */
#include "game/bosses/finalform/attacks/waves.h"

#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/damage.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/core/sound.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_jneo_headwave) {}
VEL_REGISTER(obj_shrinktangle) {}
VEL_REGISTER(obj_jneo_splitbouncer) {}
VEL_REGISTER(obj_jneo_box_restore_effect) {}

// ---- a head of a wave ----

void obj_jneo_headwave::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_lilguy");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    hp = 3;
    destroyable = 0;
    // The leaving heading lies up to 30 degrees either side of 180, which is straight left, so
    // between 150 and 210.
    flydirection = 180 + eng::random(30) * (eng::irandom(1) ? 1 : -1);
    friction = 0.5;
    image_alpha = 0;
    image_blend = ffa::blue_col();
    grazepoints = 4;
}

// The timer restarts on entering states 1, 2 and 3, so each limit below counts steps within its
// own state. State 0 waits for friction to use up the speed the head was given; a head given none
// passes it on the first step.
void obj_jneo_headwave::step() {
    const double vx = ffa::vx(), vy = ffa::vy();
    if (x < vx - 200 || x > vx + 900 || y < vy - 200 || y > vy + 600) {
        instance_destroy();
        return;
    }
    if (hitflash > 0) hitflash -= 1;
    timer += 1;
    if (state == 0) {
        if (speed() <= 0) {
            state = 1;
            timer = 0;
        }
    } else if (state == 1) {
        if (timer >= 5) {
            // With no heart there is no bullet, but the state still advances, so the head cannot
            // stall here.
            if (obj_heart* h = ffa::heart()) {
                auto* b = eng::world().create<obj_regularbullet>(x, y);
                b->sprite_index = spr("spr_jneo_bullet0");
                b->motion_set(eng::point_direction(x, y, h->x + 4, h->y + 4), 4);
            }
            state = 2;
            timer = 0;
        }
    } else if (state == 2) {
        if (timer >= 15) {
            state = 3;
            timer = 0;
        }
    } else if (state == 3) {
        // Fifteen steps of 24 degrees make one full turn while the heading slides from 180 to
        // flydirection: with flydirection 210, step 5 gives 180 + 30 * 5 / 15 = 190. After that
        // the head holds its final angle until step 25.
        if (timer <= 15) {
            spin += 24;
            set_direction(180 + (flydirection - 180) * timer / 15);
            image_angle = direction() + spin + 180;
        } else {
            image_angle = direction() + 180;
        }
        if (timer >= 25) {
            set_direction(flydirection);
            set_speed(0.1);
            // Negative friction adds 0.2 a step, so climbing from 0.1 to the cap of 8 takes about
            // 40 steps; state 4 then clears it to hold that speed.
            friction = -0.2;
            state = 4;
        }
    } else if (state == 4) {
        if (speed() >= 8) {
            set_speed(8);
            friction = 0;
        }
    }
}

void obj_jneo_headwave::draw() {
    image_alpha = std::min(1.0, image_alpha + 0.1);
    // Shots are refused until the fade reaches half alpha, about five draws after creation.
    if (image_alpha >= 0.5) destroyable = 1;
    if (hitflash > 0)
        eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, eng::c_white, 1);
    else
        draw_self();
}

void obj_jneo_headwave::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive() || destroyable != 1) return;
    hp -= 1;
    const bool big = ffa::is_big(s);
    // A big shot kills outright and is not spent; any other is spent and takes 1 of the 3 hp.
    if (!big) ffa::spend(s);
    if (big || hp <= 0) {
        ffa::hit_anim(*this);
        instance_destroy();
    } else {
        hitflash = 1;
    }
}

// ---- the shrinking box ----

void obj_shrinktangle::create() {
    const ffa::Box b = ffa::box();
    left = maxleft = b.left;
    right = maxright = b.right;
    top = maxtop = b.top;
    bottom = maxbottom = b.bottom;
}

void obj_shrinktangle::step() {
    if (playercrush == 1) return;
    if (started == 0) {
        started = 1;
        if (obj_growtangle* g = eng::find<obj_growtangle>()) {
            depth = g->depth;
            g->image_alpha = 0;
        }
        // destroy sets these solids back to scale 2 and the growtangle to full alpha, so a change
        // here needs its match there.
        eng::with<obj_battlesolid>([](obj_battlesolid& s) {
            if (!s.is<obj_growtangle>()) s.image_xscale = s.image_yscale = 3;
        });
    }
    // Near the end of the turn the remaining blocks blow up one at a time, counted on odd values
    // of turntimer only. After a block of size 3 goes, the next waits three such counts. They are
    // destroyed directly, so they leave no smaller pieces.
    if (global.turntimer < 30 && std::fmod(global.turntimer, 2) == 1 && eng::exists<obj_jneo_splitbouncer>()) {
        destroytimer -= 1;
        if (destroytimer <= 0) {
            auto* b = eng::find<obj_jneo_splitbouncer>();
            auto* fx = eng::world().create<obj_animation_dx>(b->x, b->y);
            fx->sprite_index = spr("spr_thrash_missile_explosion");
            fx->image_xscale = fx->image_yscale = b->size;
            destroytimer = b->size;
            b->instance_destroy();
        }
    }
    // Each step moves all four walls out by up to 2, never past the starting bounds. A size 3
    // block adds 6, so every wall regains up to 6 over three steps. An odd amount overshoots: 1
    // still moves the walls 2 and leaves -1, which is taken off the next addition.
    if (sizeup > 0) {
        left = std::max(maxleft, left - 2);
        right = std::min(maxright, right + 2);
        top = std::max(maxtop, top - 2);
        bottom = std::min(maxbottom, bottom + 2);
        sizeup -= 2;
    }
    if (bottom - top < 10 || right - left < 10) crush();
}

// Pins the walls 4 apart around the middle of the narrow axis; if both axes are too small, height
// wins. Setting playercrush makes step return at once from then on, so the damage is dealt a
// single time.
void obj_shrinktangle::crush() {
    const bool flat = bottom - top < 10;
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    if (flat) {
        top = cy - 2;
        bottom = cy + 2;
    } else {
        left = cx - 2;
        right = cx + 2;
    }
    if (obj_heart* h = ffa::heart()) {
        if (flat) h->y = cy - 4 - 8;
        else h->x = cx - 4 - 8;
    }
    playercrush = 1;
    double total = 0;
    eng::with<obj_jneo_splitbouncer>([&](obj_jneo_splitbouncer& b) {
        // Damage is the sum of cubed sizes: one block of 3 and two of 2 give 27 + 8 + 8 = 43. With
        // target 3 it is divided by three and rounded up, here to 15.
        total += b.size * b.size * b.size;
        auto* fx = eng::world().create<obj_animation_dx>(b.x, b.y);
        fx->sprite_index = spr("spr_realisticexplosion");
        fx->image_xscale = fx->image_yscale = b.size / 3;
        b.instance_destroy();
    });
    set_var("damage", eng::Value(target == 3 ? std::ceil(total / 3) : total));
    set_var("element", eng::Value(6.0));
    if (target == 3) scr_damage_all(*this);
    else scr_damage(*this);
    snd_play_name("snd_badexplosion");
    if (global.turntimer > 30) global.turntimer = 30;
}

void obj_shrinktangle::end_step() {
    if (obj_heart* h = ffa::heart()) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires. With left 100 and right 104 the bounds would be 99 and 88; both become 99.
        h->x = std::clamp(double(h->x), left - 1, std::max(left - 1, right - 16));
        h->y = std::clamp(double(h->y), top - 1, std::max(top - 1, bottom - 16));
    }
}

void obj_shrinktangle::draw() {
    eng::draw_set_colour(eng::make_color_rgb(0, 192, 0));
    eng::draw_rectangle(left - 4, top - 4, right + 4, bottom + 4, false);
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(left, top, right, bottom, false);
    eng::draw_set_colour(eng::c_white);
}

void obj_shrinktangle::destroy() {
    if (obj_growtangle* g = eng::find<obj_growtangle>()) g->image_alpha = 1;
    eng::with<obj_battlesolid>([](obj_battlesolid& s) {
        if (!s.is<obj_growtangle>()) s.image_xscale = s.image_yscale = 2;
    });
}

// ---- a bouncing block ----

void obj_jneo_splitbouncer::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_splitbouncer");
    image_speed = 0;
    destroyable = 1;
    image_blend = ffa::blue_col();
    grazepoints = 4;
    destroyonhit = 0;  // only the smallest blocks go when they hit; set again by size on the first step
    angle_speed = eng::random_range(-10, 10);
}

// Size is assigned after create returns, so scale, hp, shrinksize and speed are worked out on the
// first step. Sizes 3, 2 and 1 push a wall by 6, 3 and 1 and move at 4, 2 and 1.
void obj_jneo_splitbouncer::step() {
    if (started == 0) {
        started = 1;
        image_xscale = image_yscale = size / 3;
        hp = size;
        shrinksize = size == 3 ? 6 : size == 2 ? 3 : 1;
        destroyonhit = size == 1 ? 1 : 0;
        const double spd = std::pow(2, size - 1);
        if (speed() == 0) {
            const ffa::Box b = ffa::box();
            motion_set(eng::point_direction(x, y, b.x + eng::random_range(-60, 60), b.y), spd);
        } else {
            set_speed(spd);
        }
    }
    if (hitflash > 0) hitflash -= 1;
    if (global.turntimer < 45) {
        image_speed = 1;
        image_blend = eng::c_red;
        set_speed(std::max(0.0, speed() - 0.25));
    }
    // A block that is breaking returns before the wall tests, so it can no longer shrink the box.
    if (breaking > 0) {
        breaking -= 1;
        if (breaking <= 0) split();
        return;
    }
    image_angle += angle_speed;
    obj_shrinktangle* box = eng::find<obj_shrinktangle>();
    if (!box || box->playercrush == 1) return;
    // The velocity test makes a block count once per bounce, since it may still be within 6 of the
    // wall after turning round. Only one wall is handled a step; in a corner the other follows on
    // the next.
    if (y < box->top + 6 && vspeed() < 0) {
        set_vspeed(-vspeed());
        box->top += shrinksize;
    } else if (x < box->left + 6 && hspeed() < 0) {
        set_hspeed(-hspeed());
        box->left += shrinksize;
    } else if (y > box->bottom - 6 && vspeed() > 0) {
        set_vspeed(-vspeed());
        box->bottom -= shrinksize;
    } else if (x > box->right - 6 && hspeed() > 0) {
        set_hspeed(-hspeed());
        box->right -= shrinksize;
    }
}

void obj_jneo_splitbouncer::split() {
    auto* fx = eng::world().create<obj_jneo_box_restore_effect>(x, y);
    fx->size = size == 3 ? 4 : size;
    if (size > 1) {
        const int d = eng::irandom(3);
        int dirs[3] = {d, 0, 0};
        int n = 0;
        if (size == 3) {
            // The offset is 1 to 3, so the two pieces never share a diagonal: d = 3 with a roll of
            // 1 gives 3 and 1, or 315 and 135 degrees. A size 2 block instead sends three pieces
            // along neighbouring diagonals.
            dirs[1] = (d + 1 + eng::irandom(2)) % 4;
            n = 2;
        } else {
            dirs[1] = (d + 1) % 4;
            dirs[2] = (d + 2) % 4;
            n = 3;
        }
        for (int i = 0; i < n; ++i) {
            auto* b = eng::world().create<obj_jneo_splitbouncer>(x, y);
            b->size = size - 1;
            b->damage = damage;
            b->target = target;
            b->motion_set(45 + 90 * dirs[i], std::pow(2, size - 2));
        }
    }
    instance_destroy();
}

void obj_jneo_splitbouncer::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive() || destroyable != 1) return;
    hp -= 1;
    const bool big = ffa::is_big(s);
    if (!big) ffa::spend(s);
    hitflash = 1;
    if (big || hp <= 0) {
        breaking = 10;
        // Stops further shots from restarting the countdown or adding to sizeup again.
        destroyable = 0;
        set_speed(0);
        if (obj_shrinktangle* box = eng::find<obj_shrinktangle>()) box->sizeup += shrinksize;
        image_blend = eng::c_white;
        sprite_index = spr("spr_jneo_c_weakpoint_hit");
    }
}

void obj_jneo_splitbouncer::draw() {
    if (hitflash > 0)
        eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, eng::c_white, 1);
    else
        draw_self();
}

// ---- the restore effect ----

void obj_jneo_box_restore_effect::step() {
    glerp += 0.1;
    if (glerp >= 1 || !eng::exists<obj_shrinktangle>()) instance_destroy();
}

void obj_jneo_box_restore_effect::draw() {
    obj_shrinktangle* box = eng::find<obj_shrinktangle>();
    if (!box) return;
    eng::draw_set_alpha(0.25);
    eng::draw_set_colour(eng::make_color_rgb(0, 192, 0));
    // Outlines sit 1 to size pixels outside the walls; the 4 from a size 3 block fill the width of
    // the box's green border.
    for (int i = 0; i < int(size); ++i) {
        const double m = size - i;
        eng::draw_rectangle(eng::lerp(xstart, box->left - m, glerp), eng::lerp(ystart, box->top - m, glerp),
                            eng::lerp(xstart, box->right + m, glerp), eng::lerp(ystart, box->bottom + m, glerp), true);
    }
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}
