/*
 * Moves the bullets of the butlers' patterns: a butler curled into a bouncing ball, and platters
 * that slide open to let out birds or offer a healing candy. The ball runs through numbered phases
 * from leap to return and plans its arcs from gravity and the time left in the turn. A platter
 * steers two separate bullets, lid and plate, and passes colours, damage and targets from the
 * wave's shared record to its birds. Several objects finish their setup in their first step,
 * because their creator fills in fields after create().
 */
#include "game/enemies/mansion/tuxlet_bullets.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/heal.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/enemies/mansion/mansion_common.h"
#include "game/enemies/mansion/tuxlet.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/util/geometry.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_tuxlet_cannonball) {}
VEL_REGISTER(obj_tuxlet_cannonball_bullet) {}
VEL_REGISTER(obj_tuxlet_platter) {}
VEL_REGISTER(obj_tuxlet_candy) {}
VEL_REGISTER(obj_tuxlet_bird) {}

namespace {

// Must equal the gravity the ball is given in phase 2; the flight times in land() are worked out
// from it.
constexpr double g = 0.5;

struct Box {
    double x = 320, y = 170, xs = 2, ys = 2, w = 150, depth = 0;
};
// Uses the box's maximum scale, so targets fit the full-size box even while the current scale
// differs. Without a box the defaults describe one 150 wide around (320, 170).
Box box() {
    Box b;
    if (obj_growtangle* t = eng::find<obj_growtangle>()) {
        b.x = t->x, b.y = t->y, b.xs = t->maxxscale, b.ys = t->maxyscale;
        b.w = t->sprite_width(), b.depth = t->depth;
    }
    return b;
}

eng::Instance* butler_of(double slot) {
    if (slot < 0 || slot > 2) return nullptr;
    return inst(global.monsterinstance[size_t(slot)]);
}

}  // namespace

// ---- cannonball -----------------------------------------------------------------------------

void obj_tuxlet_cannonball::create() {
    scr_bullet_init(*this);
    destroyonhit = 0;
    active = 0;
    sprite_index = spr("spr_tuxlet_cannonball_leap");
    jumppeak = cameray() + 50;
    const Box b = box();
    nexttarget = b.x - 75 * b.xs / 2 + eng::random(75 * b.xs);
    bouncepoint = b.y + 75 * b.ys / 2 - 10;
}

// Shows the butler again however the ball ends, so removing the ball early does not leave it
// hidden.
void obj_tuxlet_cannonball::destroy() {
    if (eng::Instance* b = butler_of(creator)) b->visible = true;
}

// Phases: 0 sets up the leap, 1 rises behind the box, 2 falls and bounces, 3 flies home, 4 removes
// the ball a frame later. The random target from create() serves until a heart is first seen;
// trackplayer 0 is the mode that aims at the heart again on each bounce.
void obj_tuxlet_cannonball::step() {
    obj_heart* h = eng::find<obj_heart>();
    if (!heart_found && h) {
        nexttarget = h->x;
        heart_found = true;
    }
    const Box b = box();
    if (phase == 0) {
        if (trackplayer == 0 && h) nexttarget = h->x;
        defaultdepth = depth;
        depth = b.depth + 1;
        set_hspeed(y > b.y ? -4 : -7);
        gravity = -0.5;
        phase = 1;
        return;
    }
    if (phase == 1) {
        if (image_xscale > 0.5) image_xscale = image_yscale = std::max(0.5, image_xscale - 0.02);
        if (y < jumppeak) {
            // Negative gravity lifts the ball. The climb is held at 6 pixels a frame, and above
            // jumppeak gravity turns round to slow it.
            gravity = 0.5;
        } else if (vspeed() <= -6) {
            gravity = 0;
            set_vspeed(-6);
        } else {
            gravity = -0.5;
        }
        // The ball comes from the right, so being within 50 pixels of the target, or past it,
        // counts as over it. It becomes active here, not during the climb.
        const bool over = trackplayer == 0 ? heart_found && h && x <= h->x + 50 : x <= nexttarget + 50;
        if (y < b.y - 80 && over) {
            set_hspeed(hspeed() + 1);
            sprite_index = spr("spr_tuxlet_cannonball");
            image_xscale = image_yscale = 0.5;
            active = 1;
            gravity = 0.5;
            bouncespecial = 1;
            phase = 2;
        }
        return;
    }
    if (phase == 2) {
        if (depth == b.depth + 1 && vspeed() >= 0) {
            depth = defaultdepth;
            if (eng::Instance* e = butler_of(creator)) defaultdepth = e->depth;
        }
        image_angle += currentrotation;
        if (bouncespecial == 1 && hspeed() < -1) set_hspeed(hspeed() + 1);
        // Looks one frame ahead, so the ball is set on the bounce line instead of sinking below
        // it.
        if (y + vspeed() + gravity > bouncepoint) land();
        return;
    }
    if (phase == 3) {
        // Ties the spin to the way home. Starting at angle 90, the ball is at -135 halfway and at
        // -360, upright, on arrival. The check avoids dividing by zero when it landed right at its
        // start.
        if (xstart != nexttarget)
            image_angle = eng::lerp(currentrotation, -360, (x - nexttarget) / (xstart - nexttarget));
        if (std::fabs(x - xstart) < 30)
            if (eng::Instance* e = butler_of(creator)) depth = e->depth;
        if (vspeed() > 0 && animindex == 0) {
            sprite_index = spr("spr_tuxlet_cannonball_uncurl");
            image_index = 3;
            image_speed = 0;
            image_xscale = image_yscale = 1;
            active = 0;
            animindex = 1;
            const int o = eng::irandom(90);
            for (int i = 0; i < 4; ++i) {
                auto* puff = eng::world().create<obj_animation_dx>(x, y);
                puff->sprite_index = spr("spr_tuxlet_steam");
                puff->image_xscale = puff->image_yscale = 3;
                puff->image_angle = 90 * i + o;
                puff->depth = depth - 1;
            }
        }
        // Snaps to the start point when the next move would reach it sideways or, once uncurled,
        // from above, so the ball cannot overshoot.
        if (x + hspeed() >= xstart || (animindex == 1 && y + vspeed() >= ystart)) {
            set_speed(0);
            gravity = 0;
            x = xstart;
            y = ystart;
            image_angle = 0;
            image_index = 0;
            phase = 4;
        }
        return;
    }
    if (phase == 4) instance_destroy();
}

void obj_tuxlet_cannonball::land() {
    y = bouncepoint;
    bouncespecial = 0;
    bounces += 1;
    const double d = eng::random(45);
    auto* bc = eng::find<obj_tuxlet_battle_controller>();
    if (bc && bc->yellow_count > 0) {
        eng::with<obj_tuxlet_platter>([](obj_tuxlet_platter& p) {
            if (p.timer < 0) p.timer = 0;
            p.opened = true;
        });
    } else if (spawnbullets == 1) {
        for (int i = 0; i < 4; ++i) {
            auto* s = static_cast<obj_tuxlet_cannonball_bullet*>(
                scr_childbullet(*this, x, y + 10, obj_tuxlet_cannonball_bullet::static_type()));
            if (!s || !s->is_alive()) continue;
            s->sprite_index = spr("spr_tuxlet_star");
            s->motion_set(d + 90 * i, 5);
            s->grazepoints = childgraze;
        }
    }
    // Time to rise to jumppeak plus time to fall to the start height. With 100 pixels up and 64
    // down that is 20 + 16 = 36 frames, so the ball heads home once fewer than 56 remain, leaving
    // at speed 10 upward. The turn is lengthened if it would end before the arrival, and the max
    // calls keep negative heights out of the roots.
    const double t = std::sqrt(2 * std::max(0.0, y - jumppeak) / g) + std::sqrt(2 * std::max(0.0, ystart - jumppeak) / g);
    if (t + 20 > global.turntimer) {
        set_vspeed(-std::sqrt(2 * g * std::max(0.0, y - jumppeak)));
        set_hspeed(t > 0 ? (xstart - x) / t : 0);
        currentrotation = eng::mod(image_angle, 360);
        nexttarget = x;
        if (global.turntimer < t) global.turntimer = t;
        phase = 3;
        return;
    }
    const double vs = -(10 + eng::random(3));
    const Box b = box();
    double aim = b.x - b.w / 2 + eng::random(b.w);
    if (trackplayer == 0)
        if (obj_heart* h = eng::find<obj_heart>()) aim = h->x;
    // Frames until the ball is back at this height: a launch speed of 10 gives 40. Dividing the
    // distance by it makes the next landing fall on the aim point, and the spin is spread over the
    // same time.
    const double a = 2 * std::fabs(vs) / g;
    set_vspeed(vs);
    set_hspeed((aim - x) / a);
    currentrotation = -eng::sign(hspeed()) * eng::random(4) * 90 / a;
}

void obj_tuxlet_cannonball_bullet::create() {
    obj_regularbullet::create();
    image_blend = 16711680;
    spin = eng::irandom(1) == 0 ? -10 : 10;
    scr_getboxbounds(*this);
}

void obj_tuxlet_cannonball_bullet::step() {
    obj_regularbullet::step();
    if (!is_alive()) return;
    if (colortimer <= 1) {
        image_blend = eng::merge_colour(16711680, eng::c_white, std::min(1.0, colortimer));
        colortimer += 1.0 / 3;
    }
    if (x < minx - 20 || x > maxx + 20 || y < miny - 20 || y > maxy + 20) {
        image_alpha -= 0.05;
        if (image_alpha <= 0) {
            instance_destroy();
            return;
        }
    }
    image_angle += spin;
}

// ---- platter ------------------------------------------------------------------------------

void obj_tuxlet_platter::create() {
    scr_bullet_init(*this);
    active = 0;
    destroyonhit = 0;
    image_alpha = 0;
    side = x < box().x ? -1 : 1;
    image_angle = side < 0 ? -90 : 90;
    auto part = [&](const char* name) {
        auto* p = eng::world().create<obj_regularbullet>(x, y);
        if (!p->is_alive()) return double(eng::noone);
        p->sprite_index = spr(name);
        p->image_angle = image_angle;
        p->destroyonhit = 0;
        p->wall_destroy = 0;
        p->image_alpha = 0;
        return double(p->id);
    };
    platterLid = part("spr_tuxlet_platter_lid");
    platterPlate = part("spr_tuxlet_platter_plate");
}

// Lid and plate are bullets of their own and would stay behind without this.
void obj_tuxlet_platter::destroy() {
    if (eng::Instance* l = inst(platterLid)) l->instance_destroy();
    if (eng::Instance* p = inst(platterPlate)) p->instance_destroy();
}

void obj_tuxlet_platter::step() {
    auto* lid = static_cast<obj_regularbullet*>(inst(platterLid));
    auto* plate = static_cast<obj_regularbullet*>(inst(platterPlate));
    // Waits for the first step, when the spawner has set startColor and the bullet values the
    // parts inherit. destroyonhit is cleared after inheriting, so that the 0 stands.
    if (init == 0) {
        init = 1;
        targetColor = startColor;
        for (obj_regularbullet* p : {lid, plate}) {
            if (!p) continue;
            scr_bullet_inherit(*this, p->id);
            p->destroyonhit = 0;
            p->image_blend = eng::Color(startColor);
            p->image_angle = image_angle;
        }
        if (lid && image_angle == 90) lid->image_xscale = -lid->image_xscale;
    }
    if (hasCandy == 1) {
        auto* c = eng::world().create<obj_tuxlet_candy>(x - 20 * side, y);
        c->sourcePlatter = id;
        c->target = target;
        c->side = side;
        hasCandy = -1;
    }
    double lidx = x, platex = x;
    if (timer >= 0) {
        if (!opened) {
            opened = true;
            firstOpen = false;
            release_birds();
        }
        // Eases out and back over timer 0 to 40. At 10, u is 0.5 and the offset 0.75: the plate
        // has moved 7.5 pixels away from the box and the lid 45 towards it. At 20 they are 70
        // apart, at 40 closed again.
        const double u = 1 - std::fabs(timer - 20) / 20;
        lidOffset = firstOpen ? 0 : u * (2 - u);
        platex = x + 10 * lidOffset * side;
        lidx = x - 60 * lidOffset * side;
    } else if (timer >= -20 && timer <= -11 && opened) {
        // A short jolt of the closed platter, up to 20 pixels outward at timer -15, before it
        // rests and reopens at 0.
        const double u = 1 - std::fabs(timer + 15) / 5;
        lidOffset = u * (2 - u);
        lidx = platex = x + 20 * lidOffset * side;
    }
    if (lid) lid->x = lidx, lid->y = y;
    if (plate) plate->x = platex, plate->y = y;
    timer = timer == 40 ? -20 : timer + 1;
}

void obj_tuxlet_platter::release_birds() {
    auto* bc = eng::find<obj_tuxlet_battle_controller>();
    if (!bc) return;
    // Candy takes one of the places. hasCandy is -1 by now, so the test is for non-zero. The loop
    // also stops at three, the length of the record's arrays.
    const bool candy = hasCandy != 0;
    const int n = int(birds) - (candy ? 1 : 0);
    const int fixed = n > 2 || candy ? eng::irandom(std::max(0, n - 1)) : 1;
    for (int i = 0; i < n && i < int(bc->bird_count) && i < 3; ++i) {
        const double by = n == 2 && i == 1 ? y : y + 10;
        auto* b = eng::world().create<obj_tuxlet_bird>(x - 20 * side, by);
        if (!b->is_alive()) continue;
        b->image_xscale = -side * std::fabs(b->image_xscale);
        b->platter_spawn = true;
        b->image_blend = eng::Color(bc->bird_color[size_t(i)]);
        b->damage = bc->red_damage[size_t(i)];
        b->target = bc->red_target[size_t(i)];
        b->grazepoints = 4;
        b->fixed_angle = i == fixed;
    }
    birds = 0;
}

void obj_tuxlet_platter::draw() {
    eng::Instance* parts[2] = {inst(platterLid), inst(platterPlate)};
    const double bottom = gt_maxy().value_or(250);
    if (y > bottom + 40) {
        image_alpha -= 0.2;
        for (auto* p : parts)
            if (p) p->image_alpha = image_alpha;
        if (image_alpha <= 0) instance_destroy();
        return;
    }
    if (image_alpha < 1) {
        image_alpha = std::min(1.0, image_alpha + 0.2);
        for (auto* p : parts)
            if (p) p->image_alpha = image_alpha;
    }
    if (image_alpha >= 1 && colorTimer >= 0) {
        // Starts once the fade-in is complete. Counting down from 20 to 0 turns the start colour
        // into white; at 5 a quarter of it is left.
        if (colorTimer <= 20) targetColor = eng::merge_colour(eng::c_white, eng::Color(startColor), colorTimer / 20);
        for (auto* p : parts)
            if (p) p->image_blend = eng::Color(targetColor);
        colorTimer -= 1;
    }
}

void obj_tuxlet_candy::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_tuxlet_candy");
    image_alpha = 0;
    destroyonhit = 1;
}

void obj_tuxlet_candy::step() {
    auto* p = static_cast<obj_tuxlet_platter*>(inst(sourcePlatter));
    if (!p) {
        instance_destroy();
        return;
    }
    const eng::Instance* lid = inst(p->platterLid);
    y = p->y;
    // Trails the lid by a quarter of its travel. With a left platter at 200 and its lid at 260,
    // the candy sits at 0.75 * 220 + 0.25 * 280 = 235. It is active while timer is above 0, so a
    // closed platter gives no healing.
    x = 0.75 * (p->x - 20 * side) + 0.25 * ((lid ? lid->x : p->x) - 20 * side);
    image_alpha = p->image_alpha;
    active = p->timer > 0 ? 1 : 0;
}

void obj_tuxlet_candy::user_event(int n) {
    if (n != 5 || active != 1) return;
    if (target == 3) scr_healall(6);
    else scr_bullet_heal(*this, 6);
    instance_destroy();
}

// ---- bird ---------------------------------------------------------------------------------

void obj_tuxlet_bird::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_tuxlet_bird");
    image_alpha = 0;
    grazepoints = 4;
    set_speed(4);
}

void obj_tuxlet_bird::step() {
    double hx = 0, hy = 0;
    const bool heart = eng::find<obj_heart>() != nullptr;
    if (obj_heart* h = eng::find<obj_heart>()) hx = h->x + 10, hy = h->y + 10;
    // Checks both colours: startcolor is not set before the first step, and image_blend turns
    // white later on.
    const bool orange = image_blend == tuxlet::c_orange || startcolor == tuxlet::c_orange;
    if (init == 0) {
        init = 1;
        startcolor = image_blend;
        angle_offset = orange ? eng::random_range(-15, 15) : eng::random_range(-10, 10);
        if (platter_spawn) {
            type = 1;
            set_direction(270);
            image_alpha = 1;
            target_speed = 4;
            set_speed(1);
            if (fixed_angle && heart) {
                const Box b = box();
                const double c = eng::point_direction(x, y, b.x, b.y);
                double a = eng::point_direction(x, y, hx, hy);
                // Swings the heading away from the box centre, keeps it at least 10 degrees off
                // straight down on the side the bird faces, then swings it back towards the
                // centre. Fixed birds thus pass near the heart without homing.
                a = scr_rotatetowards_unclamped(a, c, -eng::random_range(15, 30));
                a = image_xscale > 0 ? std::max(a, 280.0) : std::min(a, 260.0);
                target_angle = scr_rotatetowards_unclamped(a, c, eng::random_range(15, 30));
            }
        } else {
            type = 2;
            if (heart) set_direction(eng::point_direction(x, y, hx, hy) + eng::random_range(-5, 5));
            set_speed(4);
        }
    }
    if (speed() < target_speed) {
        spawntimer += 1;
        set_speed(std::min(target_speed, speed() + (orange ? 0.2 : 0.25)));
        // Turns from straight down to the target angle as speed climbs from 1 to 4: for a target
        // of 300, speed 2.5 gives 285. Other birds turn up to 15 degrees a frame towards the
        // heart, and stop steering at full speed.
        if (fixed_angle)
            set_direction(eng::lerp(270, target_angle, (speed() - 1) / (target_speed - 1)));
        else if (heart)
            set_direction(scr_rotatetowards(direction(), eng::point_direction(x, y, hx, hy) + angle_offset, 15));
        if (spawntimer == 6) depth -= 11;
    }
    if (type == 2) image_xscale = (x > xstart ? 1 : -1) * std::fabs(image_xscale);
}

void obj_tuxlet_bird::draw() {
    // Fades in, then whitens over 20 frames, and after that looks for the box edge. A bird must be
    // 10 pixels outside and still moving away to fade, so one flying inward is kept.
    if (colorlerp < 1) {
        if (image_alpha < 1) {
            image_alpha = std::min(1.0, image_alpha + 0.2);
        } else {
            colorlerp = std::min(1.0, colorlerp + 0.05);
            image_blend = eng::merge_colour(eng::Color(startcolor), eng::c_white, colorlerp);
        }
    } else {
        const double l = gt_minx().value_or(245), r = gt_maxx().value_or(395);
        const double t = gt_miny().value_or(95), b = gt_maxy().value_or(245);
        if ((x > r + 10 && hspeed() > 0) || (x < l - 10 && hspeed() < 0) || (y > b + 10 && vspeed() > 0) ||
            (y < t - 10 && vspeed() < 0)) {
            image_alpha -= 0.2;
            if (image_alpha <= 0) {
                instance_destroy();
                return;
            }
        }
    }
    draw_self();
}
