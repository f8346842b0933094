/*
 * Draws the charging glow around a character that powers up, with the orbs drawn into it and the
 * fading copies it leaves. The glow copies its parent's place and sprite in end_step(), then
 * advance() moves the timers, paints, and creates orbs and afterimages at shrinking intervals. In
 * all three classes advance() is both the animation and the picture: draw() calls it with paint
 * on, and end_step() calls it with paint off when fx::drawing_off() holds, so timing does not
 * depend on painting. kind() selects the variant, and timer 75 marks the climax for most of them.
 */
#include "game/fx/powerup.h"

#include <algorithm>
#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "game/bosses/machine/machine.h"
#include "game/core/find.h"
#include "game/fx/fx_util.h"
#include "game/overworld/markers.h"
#include "game/util/draw_sprites.h"
#include "game/util/tweens.h"

// ---- Charge orb ----

VEL_REGISTER(obj_fyxel_power_up_orb) {}
void obj_fyxel_power_up_orb::create() {
    sprite_index = fx::spr("spr_fyxel_power_up_orb");
    image_speed = 0;
}
void obj_fyxel_power_up_orb::end_step() {
    // Keeps the orb moving and expiring when nothing is painted. State changes in advance() must
    // therefore stay outside the paint branches.
    if (fx::drawing_off()) advance(false);
}
void obj_fyxel_power_up_orb::draw() { advance(true); }

void obj_fyxel_power_up_orb::advance(bool paint) {
    // With a parent, the point the orb flies to follows it each frame, and the orb dies when the
    // parent can't be found. A value of -1 leaves the target at the starting point.
    if (parenttarget != -1) {
        eng::Instance* p = eng::world().find_active_id(int(parenttarget));
        if (!p) {
            instance_destroy();
            return;
        }
        xstart = p->x;
        ystart = p->y;
    }
    // Done on the first advance rather than in create(), because the creator sets direction,
    // lifetime and thin only after the instance exists.
    if (init == 0) {
        init = 1;
        if (thin == 1) lifetime /= 2;
        const double d = _type == 1 ? eng::random_range(40, 45)
                                    : eng::random_range(70, 90) * distance_multiplier;
        xx = xstart + eng::lengthdir_x(d, direction());
        yy = ystart + eng::lengthdir_y(d, direction());
        x = xx;
        y = yy;
    }
    timer += 1;
    if (timer > lifetime) {
        instance_destroy();
        return;
    }
    // Squaring the progress makes the orb start slowly and rush into the centre: halfway through
    // its lifetime it has covered a quarter of the way.
    const double p = timer / lifetime, e = p * p;
    auto move = [&] {
        x = xx + (xstart - xx) * e;
        y = yy + (ystart - yy) * e;
    };
    // The thin variant is a flattened sprite turned along its path; it has no disc and skips the
    // radius change.
    if (thin == 1) {
        if (paint)
            eng::draw_sprite_ext(sprite_index, 0, x, y, 1, 0.25, direction(), eng::c_white, 1);
        move();
        return;
    }
    // The first disc uses the old position and whatever alpha is current, the second the new
    // position at full alpha, which leaves a short trail. The previous alpha is put back
    // afterwards.
    const double a0 = eng::draw_get_alpha();
    if (paint) {
        eng::draw_set_colour(image_blend);
        fx::disc(x, y, radius - 2);
    }
    move();
    if (paint) {
        eng::draw_set_alpha(1);
        fx::disc(x, y, radius);
        // The white core leaves a coloured rim two pixels wide; small orbs stay plain.
        if (radius > 3) {
            eng::draw_set_colour(eng::c_white);
            fx::disc(x, y, radius - 2);
        }
        eng::draw_set_alpha(a0);
        eng::draw_set_colour(eng::c_white);
    }
    // Shrinks in a straight line from max_radius to 1 at the end of the lifetime.
    radius = max_radius + (1 - max_radius) * p;
}

// ---- Power-up afterimage ----

VEL_REGISTER(obj_power_up_afterimage) {}
void obj_power_up_afterimage::create() {
    // The two rates always add up to 0.125, so copies differ in shape but not in total growth:
    // 0.06 across goes with 0.065 down.
    xrate = eng::random_range(0.05, 0.075);
    yrate = 0.125 - xrate;
}
void obj_power_up_afterimage::end_step() {
    if (fx::drawing_off()) advance(false);
}
void obj_power_up_afterimage::draw() { advance(true); }

void obj_power_up_afterimage::advance(bool paint) {
    // The first call only prepares the copy and paints nothing, so fields the creator changes
    // before then still take effect.
    if (init == 0) {
        if (use_pivot) {
            if (pivotx == -999) pivotx = 0;
            if (pivoty == -999) pivoty = 0;
            // Remembers the scaled pivot at the start, so the offset computed below begins at
            // zero.
            startscalex = pivotx * image_xscale;
            startscaley = pivoty * image_yscale;
        } else {
            if (pivotx == -999) pivotx = sprite_width() / 2;
            if (pivoty == -999) pivoty = sprite_height() / 2;
        }
        xrate *= scale;
        yrate *= scale;
        // A reversed copy starts at its final size and transparent, then shrinks while it appears.
        // With fade 0.1 and rate 0.06 it begins 0.6 larger and loses 0.06 a frame. Its original
        // alpha moves to maxalpha as the ceiling, and the negative fade makes image_alpha climb.
        if (reverse == 1) {
            image_xscale += xrate / fade;
            image_yscale += yrate / fade;
            xrate = -xrate;
            yrate = -yrate;
            maxalpha = image_alpha;
            image_alpha = 0;
            fade = -fade;
        }
        init = 1;
        return;
    }
    maxalpha = std::clamp(maxalpha, 0.0, 1.0);
    image_alpha -= fade;
    image_xscale += xrate;
    image_yscale += yrate;
    double px, py;
    if (use_pivot) {
        px = x + pivotx * image_xscale - startscalex;
        py = y + pivoty * image_yscale - startscaley;
    } else {
        // Scale 2 counts as the resting size here. With pivotx 40 and a scale of 2.1 the copy
        // shifts 2 pixels left, which keeps the growth centred.
        px = x - pivotx * (image_xscale - 2) / 2;
        py = y - pivoty * (image_yscale - 2) / 2;
    }
    // Ten steps of 0.1 stop a hair off the bound; a copy at its last step still shows.
    const bool done = image_alpha < -1e-9 || image_alpha > 1 + 1e-9;
    if (paint) {
        eng::set_fog(true, image_blend);
        eng::draw_sprite_ext(sprite_index, image_index, px, py, image_xscale, image_yscale, 0,
                             image_blend, image_alpha * maxalpha);
        eng::set_fog(false);
    }
    if (done) instance_destroy();
}

// ---- Power-up glows ----

VEL_REGISTER(obj_power_up_fx) {}
VEL_REGISTER(obj_power_up_fx_fyxel) {}
VEL_REGISTER(obj_power_up_fx_fyxel_backup) {}
VEL_REGISTER(obj_power_up_fx_old) {}
VEL_REGISTER(obj_power_up_thrash) {}

void obj_power_up_fx::create() {
    image_speed = 0;
    // Only the knight variant darkens the room. The marker stays transparent until advance() sizes
    // and fades it, and cleanup() removes it.
    if (kind() == Kind::knight) {
        auto* m = eng::instance_create<obj_marker>(-10, -10);
        m->image_alpha = 0;
        m->visible = true;
        fadebg = m->id;
    }
}

void obj_power_up_fx::end_step() {
    // Runs before the picture is drawn, so the glow matches the parent's current frame. If the
    // parent is gone, the last values stay.
    if (eng::Instance* p = eng::world().find_active_id(int(parent))) {
        x = p->x;
        y = p->y;
        sprite_index = p->sprite_index;
        image_index = p->image_index;
    }
    if (fx::drawing_off()) advance(false);
}
void obj_power_up_fx::draw() { advance(true); }

// Paints the sprite as a flat shape in one colour; fog must be switched off again or later drawing
// would be tinted too.
void obj_power_up_fx::silhouette(int sprite, double frame, double px, double py, double xs,
                                 double ys, double angle, eng::Color c, double alpha) {
    eng::set_fog(true, c);
    eng::draw_sprite_ext(sprite, frame, px, py, xs, ys, angle, c, alpha);
    eng::set_fog(false);
}

void obj_power_up_fx::emit_orbs(eng::Color c) {
    const int thin_one = eng::irandom(5);
    // Each orb gets its own 60 degree sector, so the burst surrounds the centre evenly despite the
    // random angle: orb 2 lies between 120 and 180 degrees.
    for (int i = 0; i < 6; ++i) {
        auto* o = eng::instance_create<obj_fyxel_power_up_orb>(centre_x(), centre_y());
        o->set_direction(eng::irandom(60) + 60 * i);
        // Two pauses long, so one burst still flies when the next begins. The thin orb halves this
        // on its first advance.
        o->lifetime = 2 * effectPause;
        o->depth = depth + 1;
        o->image_blend = c;
        if (i == thin_one) o->thin = 1;
    }
}

void obj_power_up_fx::afterimage(bool converging, double behind, double alpha) {
    const double id = scr_custom_afterimage(*this, obj_power_up_afterimage::static_type());
    if (auto* a = eng::get<obj_power_up_afterimage>(int(id))) {
        // The floor keeps a copy visible even when the charge has barely begun.
        a->image_alpha = std::max(0.1, alpha);
        a->fade = 0.1;
        a->reverse = converging ? 1 : 0;
        a->pivotx = pivotx;
        a->pivoty = pivoty;
        a->depth = depth + behind;
        a->image_blend = image_blend;
    }
}

void obj_power_up_fx::climax_ring(double outer, double inner_r, bool power_sprite) {
    // p runs from 0 at timer 75 to 1 at timer 105. e rises fast and then settles: at p = 0.5 it is
    // already about 0.97.
    const double p = (timer - 75) / 30, e = 1 - std::pow(1 - p, 5);
    // True for a single frame, since timer moves in whole steps; it gives a one-frame flash under
    // the ring.
    if (p == 0) {
        if (power_sprite)
            eng::draw_sprite_ext(fx::spr("spr_fyxel_power"), 0, x, y, 2, 2, 0, eng::c_white, 1);
        else
            silhouette(sprite_index, 0, x, y, image_xscale, image_yscale, 0, eng::c_black, 0.5);
    }
    eng::draw_set_colour(image_blend);
    eng::draw_set_alpha(1 - std::pow(p, 4));
    if (kind() == Kind::old) {
        // The band narrows to zero during the first third, up to timer 85, while c goes on
        // widening the circle.
        const double c = 0.75 + 0.25 * e, w = c * (1 - (1 - std::pow(1 - std::min(3 * p, 1.0), 5)));
        const double mid = 80 * c - w / 2, half = 80 * w / 2;
        scr_draw_circle_width_radius(centre_x(), centre_y(), mid + half, mid - half, 36);
    } else {
        // Opens as a full disc and ends as a thin ring: with 120 and 118 it goes from radius 90
        // and no hole to a band of 2.
        scr_draw_circle_width_radius(centre_x(), centre_y(), outer * (0.75 + 0.25 * e), inner_r * e,
                                     36);
    }
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

void obj_power_up_fx::advance(bool paint) {
    const Kind k = kind();
    // Waits for the first advance because the sprite, and so its size, comes from the parent in
    // end_step(). A pivot of -999 means unset and becomes the sprite's middle relative to its
    // origin.
    if (!drawn_) {
        drawn_ = true;
        // This variant subtracts the origin unscaled, and from pivots given by the creator as
        // well; the others leave given pivots alone.
        if (k == Kind::old) {
            if (pivotx == -999) pivotx = sprite_width() / 2;
            if (pivoty == -999) pivoty = sprite_height() / 2;
            pivotx -= eng::sprite_get_xoffset(sprite_index);
            pivoty -= eng::sprite_get_yoffset(sprite_index);
        } else {
            if (pivotx == -999)
                pivotx = sprite_width() / 2 - eng::sprite_get_xoffset(sprite_index) * image_xscale;
            if (pivoty == -999)
                pivoty = sprite_height() / 2 - eng::sprite_get_yoffset(sprite_index) * image_yscale;
        }
        if (auto* m = eng::world().find_active_id(int(fadebg))) {
            m->sprite_index = fx::spr("spr_pixel_white");
            m->image_blend = eng::c_black;
            m->image_xscale = fx::room_w() / 4 + 20;
            m->image_yscale = fx::room_h() / 4 + 20;
        }
    }
    eng::Instance* machine = find_named("obj_thrashmachine");
    if (k == Kind::knight) {
        if (auto* m = eng::world().find_active_id(int(fadebg))) {
            if (machine) m->depth = machine->depth + 2;
            // The darkness goes from 0 at timer 45 through 0.3 at 60 to 0.6 at 75, then holds.
            m->image_alpha = std::clamp((timer - 45) / 30 * 0.6, 0.0, 0.6);
        }
    }
    timer += 1;
    effecttimer += 1;
    double a = std::clamp(timer / poweruptime, 0.0, 1.0);

    // The flash cycle quickens to four frames and stays there.
    flashtimer += 1;
    bool cycle_end = false;
    if (flashtimer >= flashspeed) {
        flashtimer = 0;
        // Each cycle is a third shorter than the one before: 12 frames, then 8, then about 5.3,
        // then 4.
        flashspeed = std::max(4.0, flashspeed * 2 / 3);
        cycle_end = true;
    }
    // One hump per cycle: 0 at the start, 1 in the middle.
    const double s = std::sin(M_PI * flashtimer / flashspeed);

    // This variant paints nothing itself; it only drives the machine's glow, which pulses between
    // a / 2 and 0.5 and, from timer 75, between 0.4 and 0.5.
    if (k == Kind::thrash) {
        const double g = timer >= 75 ? 0.4 + 0.1 * s : a / 2 + (0.5 - a / 2) * s;
        fx::with_named("obj_thrashmachine", [g](eng::Instance& m) { m.set_var("glow", g); });
        if (effecttimer >= effectPause) {
            if (effectPause > 5) effectPause -= 1;
            effecttimer = 0;
        }
        return;
    }

    if (k == Kind::knight && (timer == 35 || timer == 60)) ring_timer = 15;
    if (k == Kind::knight && ring_timer > 0) {
        if (paint) {
            // The ring closes in from radius 80 as ring_timer falls, and fades in over its first
            // five frames. Its 15 frames end before the second start at timer 60.
            const double r = ring_timer / 15, q = 1 - (1 - r) * (1 - r);
            const double mid = 80 * q, w = 6 + 4 * q;
            eng::draw_set_alpha(std::clamp((15 - ring_timer) / 5, 0.0, 1.0));
            scr_draw_circle_width_radius(centre_x(), centre_y(), mid + w / 2, mid - w / 2, 36);
            eng::draw_set_alpha(1);
        }
        ring_timer -= 1;
    }

    if (paint) {
        const double rad = eng::deg2rad(image_angle);
        const double c = std::cos(rad) * 2, sn = std::sin(rad) * 2;
        // Two pixels to each of four sides, turned with the sprite, so the shapes show as an
        // outline around the sprite painted over them. Doubling a makes it fully opaque halfway
        // through the charge.
        const double shifts[4][2] = {{c, -sn}, {-c, sn}, {sn, c}, {-sn, -c}};
        for (const auto& d : shifts)
            silhouette(sprite_index, image_index, x + d[0], y + d[1], image_xscale, image_yscale,
                       image_angle, image_blend, 2 * a);
        eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale,
                             image_angle, eng::c_white, image_alpha);
    }

    if (knightish()) {
        // The end of a cycle re-arms the ripple and the middle of the next one fires it, so there
        // is at most one per flash.
        if (cycle_end) ripple_effect = 0;
        if (ripple_effect == 0 && flashtimer >= flashspeed / 2) {
            ripple_effect = 1;
            eng::Instance* scene = find_named("obj_ch2_scene21_loop");
            eng::Instance* puddle =
                scene ? eng::world().find_active_id(int(scene->field("puddle").num())) : nullptr;
            if (puddle) {
                const double id =
                    scr_custom_afterimage(*puddle, obj_power_up_afterimage::static_type());
                if (auto* r = eng::get<obj_power_up_afterimage>(int(id))) {
                    r->sprite_index = fx::spr("spr_fyxel_ripple");
                    r->image_blend = eng::make_color_rgb(227, 255, 103);
                    // Set before the copy's first advance, which reads these fields. The zero
                    // pivot makes it spread from its own origin, mostly downwards and upwards.
                    r->yrate *= 5;
                    r->use_pivot = true;
                    r->pivotx = r->pivoty = 0;
                    r->image_alpha = 1;
                    eng::Instance* m =
                        eng::world().find_active_id(int(scene->field("thrash").num()));
                    const auto* tm = m && m->is<obj_thrashmachine>() ? static_cast<const obj_thrashmachine*>(m) : nullptr;
                    r->image_index = tm && tm->part[0] == 2 ? 1 : 0;
                    r->depth = puddle->depth - 1;
                }
            }
        }
    }

    // Strength of the flash. It is worked out before a is reduced below, so it uses the full
    // charge value. The knight's climax flickers on a three-frame cycle: 0 at timer 75, about 0.22
    // at 76 and 77.
    double f;
    if (k == Kind::old)
        f = timer >= 75 ? 0.9 + 0.1 * s : a + (1 - a) * s;
    else if (k == Kind::knight)
        f = timer >= 75 ? std::sin(M_PI * eng::mod(timer, 3) / 3) / 4 : a + s;
    else if (k == Kind::knight_backup)
        f = a + s;
    else
        f = a + s / 4;

    eng::set_blend_mode(eng::bm_add);
    if (knightish()) {
        // From here on the weaker value also feeds the machine's variables and the alpha of the
        // afterimages.
        a *= 0.8;
        if (paint) {
            silhouette(fx::spr("spr_fyxel_aura"), 0, x, y, image_xscale, image_yscale, image_angle,
                       image_blend, k == Kind::knight ? f / 3 : f / 2);
            silhouette(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                       image_blend, a);
        }
        fx::with_named("obj_thrashmachine", [f, a](eng::Instance& m) {
            m.set_var("rim_flash", f / 2 + a / 2);
            m.set_var("glow", a / 4);
        });
    } else if (paint) {
        silhouette(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                   image_blend, f);
    }

    // Each burst shortens the wait for the next by one frame down to the floor. The orbs read
    // effectPause before it drops.
    if (effecttimer >= effectPause) {
        // At the climax each burst sends one copy inwards and one outwards. The knight has its own
        // trail further down instead.
        const bool pairs = k != Kind::knight && timer >= 75;
        if (pairs) {
            afterimage(true, k == Kind::knight_backup ? 2 : 1, a);
            afterimage(false, k == Kind::knight_backup ? 3 : 1, a);
        }
        eng::set_blend_mode(eng::bm_normal);
        if (k == Kind::knight)
            emit_orbs(eng::make_color_rgb(187, 187, 255));
        else if (timer < 75 && intensity >= 2)
            emit_orbs(image_blend);
        const double floor_pause = k == Kind::knight ? 4 : 5;
        if (effectPause > floor_pause) effectPause -= 1;
        effecttimer = 0;
    }
    // Ends additive drawing even if no burst came; otherwise the ring and later instances would be
    // drawn additively.
    eng::set_blend_mode(eng::bm_normal);

    if (k == Kind::knight && timer >= 75) {
        // The toggle leaves a copy on every second frame.
        if (after_image_flash == 0) afterimage(false, 3, a);
        after_image_flash = 1 - after_image_flash;
    }
    // Needs intensity to be exactly 2, while the orbs accept 2 or more. At timer 105 the ring has
    // faded to zero.
    if (paint && timer >= 75 && timer <= 105 && (intensity == 2 || k == Kind::knight)) {
        if (k == Kind::knight)
            climax_ring(120, 118, true);
        else
            climax_ring(80, 78, false);
    }
}

void obj_power_up_fx::destroy() {
    // Removes every orb and afterimage in play, including those of another glow that is still
    // running.
    eng::with<obj_power_up_afterimage>([](obj_power_up_afterimage& a) { a.instance_destroy(); });
    eng::with<obj_fyxel_power_up_orb>([](obj_fyxel_power_up_orb& o) { o.instance_destroy(); });
    const bool knight = knightish();
    fx::with_named("obj_thrashmachine", [knight](eng::Instance& m) {
        // The machine keeps the last values it was given, so they must be cleared here or it would
        // go on glowing.
        if (knight) m.set_var("rim_flash", 0.0);
        m.set_var("glow", 0.0);
    });
}

void obj_power_up_fx::cleanup() {
    if (eng::Instance* m = eng::world().find_id(int(fadebg))) m->instance_destroy();
}
