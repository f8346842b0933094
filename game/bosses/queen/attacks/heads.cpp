/*
 * Runs two separate attacks. An intro closes its spiral, replaces itself with a head and hands
 * over its settings; the head counts its timer down, laughs, may start a stall, and fires its ring
 * at 0. The electric box moves the bullet box itself, copies the result to its own place and
 * shape, and then tests the heart against its walls, while a hidden companion draws the heart
 * inward. The heads go when global.turntimer runs low, and the electric box cuts that timer short
 * once its sway is over.
 */
#include "game/bosses/queen/attacks/heads.h"

#include <cmath>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/queen/attacks/buffer.h"
#include "game/bosses/queen/attacks/obj_queen_bulletcontroller.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queen_explodinghead_intro) {}
VEL_REGISTER(obj_queen_explodinghead) {}
VEL_REGISTER(obj_growtangle_electric) {}
VEL_REGISTER(obj_growtangle_electric_pushin) {}

// The overlap is tested before a move, so a heart already touching the holder is left alone. The
// direction is worked out again for each pixel, and a heart still outside after the last try waits
// for the next call.
void queen_pull_heart_in(eng::Instance& holder, double tx, double ty, int tries) {
    obj_heart* h = eng::find<obj_heart>();
    if (!h) return;
    for (int i = 0; i < tries; ++i) {
        if (eng::instances_overlap(holder, *h)) return;
        const double d = eng::point_direction(h->x, h->y, tx, ty);
        h->x = h->x + eng::lengthdir_x(1, d);
        h->y = h->y + eng::lengthdir_y(1, d);
    }
}

// ---- the spiral in -----------------------------------------------------------------------------

void obj_queen_explodinghead_intro::create() {
    sprite_index = spr("spr_queen_wireframe");
    image_speed = 0;
    image_alpha = 0.5;
}

void obj_queen_explodinghead_intro::step() {
    if (global.turntimer < 2) {
        instance_destroy();
        return;
    }
    // Placed before length shrinks, so the head appears where the spiral was last drawn and not
    // quite at its centre: from a length of 70, 2 px out, or 4 px with first set.
    x = xstart + eng::lengthdir_x(length, place);
    y = ystart + eng::lengthdir_y(length, place);
    // With first set, three turns are taken in one step: 70 shrinks by 6 at a time and is used up
    // in 12 steps instead of 35.
    for (int i = 0; i < (first == 1 ? 3 : 1); ++i) {
        place += 10;
        place2 += 10;
        length -= 2;
    }
    if (length <= 0) {
        // Copied to locals so that nothing is read from this instance after it is destroyed. first
        // is not handed on; the head settles its own in create.
        const double hx = x, hy = y;
        const double d = damage, t = target, u = ultimate, b = buffer;
        instance_destroy();
        auto* h = eng::world().create<obj_queen_explodinghead>(hx, hy);
        h->damage = d;
        h->target = t;
        h->ultimate = u;
        h->buffer = b;
        // Gives the head its laughing sound and makes it stop during a stall.
        h->laugh = 1;
    }
}

void obj_queen_explodinghead_intro::draw() {
    draw_self();
    // The other arm of the spiral, half a turn from place2. It is only drawn: both arms end in a
    // single head.
    eng::draw_sprite_ext(spr("spr_queen_wireframe"), 0, xstart + eng::lengthdir_x(length, place2 + 180),
                         ystart + eng::lengthdir_y(length, place2 + 180), image_xscale, image_yscale, 0,
                         eng::c_white, 0.5);
}

// ---- the head ----------------------------------------------------------------------------------

void obj_queen_explodinghead::create() {
    sprite_index = spr("spr_queen_wireframe");
    image_speed = 0;
    // The default of 500 matches no shot. One head in 501 gets a number from 0 to 14, the index of
    // the shot that burst may turn into a banana.
    if (eng::irandom(500) == 1) banana = eng::irandom(14);
    if (auto* c = eng::find<obj_queen_bulletcontroller>()) {
        if (std::fabs(c->type - queen_wave::heads_fast) < 1e-6) type = 1;
        // The head that finds init at 2 becomes the first one and moves it on to 3, so that later
        // heads do not claim it too.
        if (c->init == 2) {
            first = 1;
            c->init = 3;
        }
    }
}

void obj_queen_explodinghead::step() {
    if (global.turntimer < 2) {
        instance_destroy();
        return;
    }
    const bool stall = scr_queen_buffercheck();
    buffering = stall;
    // Returning here keeps a laughing head's timer where it is, so its burst is put off by the
    // length of the stall. A head with laugh 0 keeps counting and only turns grey.
    if (laugh == 1 && stall) {
        // laughpause makes the pause happen once and sees to it that only a sound paused here is
        // resumed.
        if (!laughpause && laughsound >= 0 && snd_is_playing(laughsound)) {
            snd_pause(laughsound);
            laughpause = true;
        }
        return;
    }
    if (laughpause) {
        snd_resume(laughsound);
        laughpause = false;
    }
    if (timer == 20) {
        sprite_index = spr("spr_queen_wireframe_laugh");
        image_index = 0;
        image_speed = 1;
        if (laugh == 1) laughsound = snd_play(snd_find("snd_queen_laugh"));
    }
    timer -= 1;
    // Two counts a step. The tests for 20, 8 and 0 are exact, so with first set the timer must
    // start even: 24 meets all three, while 23 would pass 21, 19 and so on and never burst.
    if (first == 1) timer -= 1;
    // Heads share one controller: a head that gets here while one exists starts no second stall.
    if (timer == 8 && buffer == 1 && !eng::exists<obj_queen_buffercontroller>()) {
        auto* b = eng::world().create<obj_queen_buffercontroller>(0, 0);
        b->bufferdelay = 15;
        b->bufferduration = 30;
    }
    // Met once, as the timer then runs on below 0. From there draw shows nothing, and the instance
    // stays until the turn timer removes it.
    if (timer == 0) burst();
}

void obj_queen_explodinghead::burst() {
    snd_play(snd_find("snd_queen_burst"));
    double bx, by, hx = x, hy = y;
    queen_link::box_centre(bx, by);
    const bool have_heart = queen_link::heart_at(hx, hy);
    // The heart's position is its corner, so 8 is added on both axes to reach its middle.
    const double to_heart = have_heart ? eng::point_direction(x, y, hx + 8, hy + 8) : -999;
    const double to_box = eng::point_direction(x, y, bx, by);
    // Counts and spacings fill a circle: 10 by 36, 14 by 25.71 and 9 by 40 degrees. The random
    // turn added to a shot is smaller than the spacing, so the shots keep their order and only the
    // gaps vary. A new count needs a new spacing.
    const int shots = ultimate == 1 ? 10 : type == 0 ? 14 : 9;
    for (int i = 0; i < shots; ++i) {
        double d, spd, scale;
        if (ultimate == 1) {
            d = 36 * i + eng::irandom(20);
            spd = 10 + eng::random(4);
            scale = 2;
        } else if (type == 0) {
            d = 25.71 * i + eng::irandom(15);
            spd = 9 + eng::random(4);
            scale = 1.5;
        } else {
            d = 40 * i + eng::irandom(25);
            spd = buffer == 1 ? 12 : 7 + eng::random(4);
            scale = 1.5;
        }
        const double off = i % 2 == 0 ? 3 : 1;
        const double sx = x + eng::lengthdir_x(off, d), sy = y + eng::lengthdir_y(off, d);
        // The chosen shot changes only if it also flies within 45 degrees of the box's centre;
        // otherwise it stays a common shot.
        const bool as_banana = i == int(banana) && std::fabs(eng::angle_difference(d, to_box)) <= 45;
        obj_queen_bufferbullet* b = as_banana
                                        ? eng::world().create<obj_queen_bananabullet>(sx, sy)
                                        : eng::world().create<obj_queen_bufferbullet>(sx, sy);
        // Shots that head for the heart fly at two thirds of their speed, so 9 becomes 6.
        if (have_heart && std::fabs(d - to_heart) < 22) spd /= 1.5;
        b->set_direction(d);
        b->set_speed(spd);
        b->image_angle = d;
        b->image_xscale = b->image_yscale = scale;
        b->fadeaway = 1;
        b->sprite_index = spr("spr_queen_wireframe_temp_bullet");
        b->slowdown = buffer == 1 ? 0 : 1;
    }
    auto* fx = eng::world().create<obj_buffer_tempeffect>(x, y);
    fx->sprite_index = spr("spr_queen_wireframe_explode");
    fx->image_index = 0;
}

void obj_queen_explodinghead::draw() {
    if (timer <= 0) return;
    image_blend = buffering ? eng::Color(queen_grey) : eng::c_white;
    draw_self();
}

// ---- the electric box --------------------------------------------------------------------------

void obj_growtangle_electric::create() {
    // Must come first, because the values below replace the common bullet settings.
    scr_bullet_init(*this);
    sprite_index = spr("spr_growtangle_electric");
    destroyonhit = 0;
    grazepoints = 4;
    damage = queen_link::queen_damage(damage);
    target = queen_link::controller_target(target);
    const obj_growtangle* b = eng::find<obj_growtangle>();
    if (!b) {
        instance_destroy();
        return;
    }
    image_xscale = b->image_xscale;
    image_yscale = b->image_yscale;
    image_angle = b->image_angle;
    image_alpha = 0;
    active = 0;
    image_speed = 0.2;
    // Kept as an id, by which destroy finds the companion and takes it along.
    pushin = eng::world().create<obj_growtangle_electric_pushin>(x, y)->id;
}

void obj_growtangle_electric::destroy() {
    if (auto* p = eng::get<eng::Instance>(int(pushin))) p->instance_destroy();
}

void obj_growtangle_electric::spark() {
    // The box is not tested for null here: step calls this only after it has found one.
    obj_growtangle* b = eng::find<obj_growtangle>();
    const double w = b->sprite_width() / 2;
    const double displaced = b->x - b->xstart;
    // The plain box sparks from the side it has swayed to, adding 180 degrees when it is left of
    // its start. The spinning one sparks from the end its angle points to.
    const double out = type == 1 || displaced >= 0 ? b->image_angle : b->image_angle + 180;
    const double sx = b->x + eng::lengthdir_x(w, out), sy = b->y + eng::lengthdir_y(w, out);
    auto* s = eng::world().create<obj_growtangle_spark>(sx, sy);
    scr_bullet_inherit(*this, s->id);
    // Set after the inherit, because the walls outlast a hit and are often inactive, while a spark
    // must be active and go when it hits.
    s->destroyonhit = 1;
    s->active = 1;
    s->image_xscale = s->image_yscale = 1.5;
    s->depth = depth - 5;
    s->sprite_index = spr("spr_growtangle_elecbullet");
    const double spd = (type == 1 ? 6 : 5) + eng::random(1);
    const double side = eng::random_range(-1.5, 1.5);
    s->set_hspeed(eng::lengthdir_x(spd, out) + eng::lengthdir_x(side, out + 90));
    s->set_vspeed(eng::lengthdir_y(spd, out) + eng::lengthdir_y(side, out + 90));
    // Pulls against the way out: a spark leaving at 5 turns after about 17 steps, some 42 px out,
    // and falls back toward the box.
    s->gravity = 0.3;
    s->gravity_direction = out + 180;
}

void obj_growtangle_electric::step() {
    obj_growtangle* b = eng::find<obj_growtangle>();
    if (!b) {
        instance_destroy();
        return;
    }
    // A graze is forgotten after 30 steps, so a box that lasts the whole wave can be grazed again.
    if (grazed == 1) {
        grazetimer += 1;
        if (grazetimer >= 30) {
            grazed = 0;
            grazetimer = 0;
        }
    }
    if (con == 0) {
        timer += 1;
        const double end = type == 1 ? -23 : 0;
        plugx += (end - plugx) * (type == 1 ? 0.2 : 0.15);
        plugalpha += (1 - plugalpha) * 0.1;
        // The shaking calms down as it goes: r is 10 at step 15 and 5 at step 25.
        if (timer >= 15 && timer <= 25) {
            const double r = (35 - timer) / 2;
            b->x = b->xstart + eng::random_range(-r, r);
            shakey = eng::random_range(-r, r);
            b->y = b->ystart + shakey;
        }
        if (timer >= 15) {
            // The plug closes only a share of its distance each step and would never quite arrive,
            // so it is snapped home as the charge begins.
            plugx = end;
            plugalpha = 1;
            image_alpha = std::min(1.0, image_alpha + 0.1);
        }
        if (timer >= 25) {
            con = 1;
            timer = 0;
            plugx = 0;
        }
    } else {
        timer += 1;
        shottimer += 1;
        b->x = b->xstart + std::sin(timer / 20) * amplitude;
        if (type == 1) b->image_angle = b->image_angle + 45.0 / 23.0;
        // The sway closes a tenth of the distance to maxamplitude each step. From step 150 it
        // loses 2 a step, which brings 60 to rest in thirty steps.
        if (timer < 150) amplitude += (maxamplitude - amplitude) * 0.1;
        else if (amplitude > 0) amplitude -= 2;
        if (shottimer >= (type == 1 ? 15 : 8)) {
            shottimer = 0;
            spark();
        }
        // Sparks go on after the sway has stopped. From step 230 the turn timer is cut to 2, and
        // the last test keeps a lower value from being raised.
        if (amplitude <= 0 && timer >= 230 && global.turntimer > 2) global.turntimer = 2;
    }
    // Read after the box has moved, so the walls lie on it in the same step.
    x = b->x + xx;
    y = b->y + yy;
    image_xscale = b->image_xscale;
    image_yscale = b->image_yscale;
    image_angle = b->image_angle;
    // Only the live walls hurt (and can be grazed): the heart's centre in the band along them.
    active = 0;
    double hx, hy;
    // The tolerance is for an alpha added up from tenths, which can end a hair below 1.
    if (image_alpha >= 1 - 1e-9 && queen_link::heart_at(hx, hy)) {
        const double dx = hx + 8 - x, dy = hy + 8 - y;
        // Turns the offset into the box's own axes, with screen y pointing down. At 90 degrees a
        // heart 50 px above the centre has dx 0 and dy -50, which gives along 50: it is near the
        // box's own right end.
        const double along = eng::dcos(image_angle) * dx - eng::dsin(image_angle) * dy;
        const double across = eng::dsin(image_angle) * dx + eng::dcos(image_angle) * dy;
        const double band = 16;
        // For a box 150 px wide, half is 75, so the wall begins more than 59 px from the centre.
        if (std::fabs(along) > b->sprite_width() / 2 - band || std::fabs(across) > b->sprite_height() / 2 - band)
            active = 1;
    }
}

void obj_growtangle_electric::draw() {
    const int plug = spr("spr_growtangle_electric_plug");
    // While plugging in, the plugs are set for a level box with a half width of 75; after that
    // they follow the live width and angle.
    const double w = con == 0 ? 75 : sprite_width() / 2;
    const double a = con == 0 ? 0 : image_angle;
    if (type == 0)
        eng::draw_sprite_ext(plug, 0, x - eng::lengthdir_x(w + plugx, a), y - eng::lengthdir_y(w + plugx, a), 2, 2, a,
                             eng::c_white, plugalpha);
    eng::draw_sprite_ext(plug, 0, x + eng::lengthdir_x(w + plugx, a), y + eng::lengthdir_y(w + plugx, a), 2, 2, a + 180,
                         eng::c_white, plugalpha);
    // The live charge is a glow over the box, so the heart stays in sight under it.
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha * 0.35);
}

void obj_growtangle_electric_pushin::create() {
    // The sprite serves as a collision shape for the pull and is never shown.
    sprite_index = spr("spr_growtangle_electric");
    image_index = 1;
    image_speed = 0;
    visible = false;
}

void obj_growtangle_electric_pushin::step() {
    const obj_growtangle* b = eng::find<obj_growtangle>();
    if (!b) return;
    // Place and scale are copied before the pull, which tests the heart against this instance. The
    // smaller scale leaves a strip free along the walls.
    x = b->x;
    y = b->y;
    image_angle = b->image_angle;
    image_xscale = b->image_xscale - 0.4;
    image_yscale = b->image_yscale - 0.4;
    const obj_heart* h = eng::find<obj_heart>();
    if (!h) return;
    // The target is 8 px up and left of the centre because the heart is placed by its corner. Six
    // tries move it at most 6 px a step.
    queen_pull_heart_in(*this, b->x - 8, b->y - 8, 6);
}
