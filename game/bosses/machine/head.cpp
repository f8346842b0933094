// The machine's head attacks: the laser, sword, flame and duck heads, and what they fire.
#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/damage.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/machine/machine.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/util/easing.h"
#include "game/util/names.h"

VEL_REGISTER(obj_thrash_headattack) {}
VEL_REGISTER(obj_thrash_laserattack) {}
VEL_REGISTER(obj_thrash_swordattack) {}
VEL_REGISTER(obj_thrash_flameattack) {}
VEL_REGISTER(obj_thrash_duck_attack) {}
VEL_REGISTER(obj_thrash_laserbullet) {}
VEL_REGISTER(obj_thrash_sword_bullet) {}
VEL_REGISTER(obj_fadingbullet) {}
VEL_REGISTER(obj_thrash_flames) {}
VEL_REGISTER(obj_thrash_duck_bullet) {}

namespace {

obj_fyxel_enemy* head_knight() { return eng::find<obj_fyxel_enemy>(0); }

// A touch of the head's fire means the player is not yet dodging it: the next head attack is
// the easier one again.
void missed_a_dodge() {
    if (obj_fyxel_enemy* e = head_knight()) e->head_difficulty = 0;
}

void head_box_centre(double& cx, double& cy, double& left) {
    if (const obj_growtangle* b = eng::find<obj_growtangle>(0)) {
        cx = b->x;
        cy = b->y;
        left = b->bbox_left();
    } else {
        cx = camerax() + 320;
        cy = cameray() + 170;
        left = cx - 75;
    }
}

// The clamp makes the value arrive exactly: 95 moving to 100 by 8 gives 100. The laser's step()
// compares for equality and relies on that.
double laser_approach(double from, double to, double step) {
    return from < to ? std::min(to, from + step) : std::max(to, from - step);
}

bool fading_off_view(const eng::Instance& i) {
    return i.x < camerax() - 80 || i.y < cameray() - 80 || i.x > camerax() + 760 || i.y > cameray() + 580;
}

}  // namespace

// ---- the attack objects -------------------------------------------------------------------

obj_thrashmachine* obj_thrash_headattack::machine() const { return eng::get<obj_thrashmachine>(int(thrash)); }

// The machine's recorded head point is used unless both its coordinates are 0, which counts as not
// set; then a point worked out from the body serves. Without a machine the shots leave from the
// attack object itself.
void obj_thrash_headattack::head(double& hx, double& hy) const {
    const obj_thrashmachine* m = machine();
    if (!m) {
        hx = x, hy = y;
        return;
    }
    if (m->headx != 0 || m->heady != 0) {
        hx = m->headx, hy = m->heady;
    } else {
        hx = m->xx, hy = m->yy - 20 * m->s;
    }
}

// Graze points are written after creation and replace the bullet's own. Null means the bullet did
// not survive its creation, as when a fading bullet finds no heart, so callers test the result
// before setting its motion.
obj_collidebullet* obj_thrash_headattack::fire(double bx, double by, eng::TypeInfo& type) {
    auto* b = static_cast<obj_collidebullet*>(scr_bullet_create(*this, bx, by, type));
    if (!b || !b->is_alive()) return nullptr;
    b->grazepoints = grazepoints;
    return b;
}

void obj_thrash_headattack::destroy() {
    if (obj_thrashmachine* m = machine()) m->headangle = 0;
}

void obj_thrash_laserattack::create() {
    lastattack = eng::irandom(2);
    btimer = 0;
}

void obj_thrash_laserattack::step() {
    obj_thrashmachine* m = machine();
    btimer += 1;
    const obj_fyxel_enemy* e = head_knight();
    // The tilt follows the knight's height: 0 at y 40, 20 degrees at y 75. The shot below starts
    // 45 px out along that tilt, at 20 degrees about 42 left and 15 down of the head's centre.
    headangle = ((e ? e->y : 40) - 40) / 1.75;
    if (m) m->headangle = headangle;
    if (btimer == (difficulty >= 1 ? 8 : 15)) {
        static const double shot = snd_find("snd_laser");
        snd_play_x(shot, 1, 1.2);
        double hx = 0, hy = 0;
        head(hx, hy);
        const double a = headangle * M_PI / 180;
        if (auto* b = static_cast<obj_thrash_laserbullet*>(
                fire(hx - 45 * std::cos(a), hy + 45 * std::sin(a), obj_thrash_laserbullet::static_type()))) {
            b->attackdirection = lastattack;
            b->motion_set(0, 0);
        }
    }
    if (btimer >= (difficulty >= 1 ? 13 : 25)) {
        btimer = 0;
        // Picks a direction other than the last: after 1, a roll of 1 becomes 2; after 2, rolls of
        // 0 and 1 both differ already.
        double side = eng::irandom(1);
        if (side == lastattack) side = 2;
        lastattack = side;
    }
}

void obj_thrash_swordattack::create() {
    btimer = -20;
    if (obj_thrashmachine* m = machine()) m->headangle = 360;
}

void obj_thrash_swordattack::step() {
    btimer += 1;
    double angle = 0;
    // The wind-up brings the head from 360 at count -10 (-13 when easier) to 240 at count 0. The
    // swing then carries it towards 600, a whole turn on, fast at first.
    if (btimer < 0) angle = 240 + 120 * ease_inout_cubic(btimer / (difficulty >= 1 ? -10.0 : -13.0), 0, 1, 1);
    else angle = 240 + 360 * ease_out_quint(btimer / (difficulty >= 1 ? 14.0 : 18.0), 0, 1, 1);
    if (btimer == 2) {
        double hx = 0, hy = 0;
        head(hx, hy);
        if (obj_collidebullet* b = fire(hx, hy, obj_thrash_sword_bullet::static_type())) {
            // Thrown left at 8 with a pull of 0.1 to the right: a level throw stops after about 80
            // steps, some 320 px out, and comes back.
            b->motion_set(eng::random_range(160, 200), 8);
            b->gravity = 0.1;
            b->gravity_direction = 0;
        }
    }
    // The swing is cut short of its 14 or 18 counts, but by 11 or 14 the easing has all but
    // finished the turn, and 600 looks the same as 240, so the jump does not show.
    if (btimer >= (difficulty >= 1 ? 11 : 14)) {
        angle = 240;
        btimer = 0;
    }
    if (obj_thrashmachine* m = machine()) m->headangle = angle;
}

void obj_thrash_flameattack::create() {
    flip = eng::choose(-1.0, 1.0);
    initialspeed = eng::random(1);
}

void obj_thrash_flameattack::step() {
    // Before the first flame the sway starts and ends gently: the factor is 0 at count 0, 1 at 7
    // and 0 at 14. After it the sway advances by 1 a step.
    if (shotfired == 0) siner += (1 - std::abs(std::cos(btimer * M_PI / 14))) * initialspeed;
    else siner += 1;
    attackangle = 28 * flip * std::sin(siner / 8);
    if (obj_thrashmachine* m = machine()) m->headangle = attackangle;
    if (btimer >= 14 && std::abs(attackangle) < 26) {
        double hx = 0, hy = 0;
        head(hx, hy);
        // 40 px left and 4 up of the head's centre, turned with the head.
        const double a = attackangle * M_PI / 180, ox = -40, oy = -4;
        const double fx = hx + ox * std::cos(a) + oy * std::sin(a), fy = hy - ox * std::sin(a) + oy * std::cos(a);
        if (auto* f = static_cast<obj_fadingbullet*>(fire(fx, fy, obj_thrash_flames::static_type()))) {
            f->motion_set(attackangle + 180, 4);
            f->image_angle = f->direction();
            f->lifetime = 70;
        }
        shotfired = 1;
        shotcount += 1;
        if (shotcount >= (difficulty >= 1 ? 6 : 4)) {
            btimer = 0;
            shotcount = 0;
        } else {
            // From 12 the count needs two steps to reach 14, so flames in a burst come three steps
            // apart. The reset to 0 above makes the longer pause between bursts.
            btimer = 12;
        }
    } else {
        btimer += 1;
    }
}

void obj_thrash_duck_attack::create() {
    damage = 1;
    grazepoints = 24;
}

void obj_thrash_duck_attack::step() {
    btimer += 1;
    if (btimer != 20) return;
    double hx = 0, hy = 0;
    head(hx, hy);
    if (obj_collidebullet* b = fire(hx - 20, hy, obj_thrash_duck_bullet::static_type())) b->motion_set(180, 2);
    static const double quack = snd_find("snd_thrash_duckshot");
    snd_play(quack);
}

// ---- the laser ----------------------------------------------------------------------------

void obj_thrash_laserbullet::create() {
    static const int strip = spr("spr_thrash_laser");
    sprite_index = strip;
    image_xscale = 5;
    image_yscale = (laserwidth - 4) / 10;
    tailx = targetx = x;
    taily = targety = y;
    active = 0;
    destroyonhit = 0;
    grazepoints = 4;
}

void obj_thrash_laserbullet::step() {
    double cx = 0, cy = 0, left = 0;
    head_box_centre(cx, cy, left);
    // attackdirection is written after create() has run, so the route is chosen on the first step.
    // 1 goes straight across the box; 0 climbs to 100 above its centre and 2 drops to 100 below,
    // each to turn off towards the heart.
    if (started == 0) {
        started = 1;
        active = 1;
        if (attackdirection == 1) {
            finalpoint = 2;
            targetx = cx + 100;
        } else {
            targety = cy + (attackdirection == 0 ? -100 : 100);
            image_angle = attackdirection == 0 ? 90 : 270;
        }
    }
    // A grazed laser may be grazed afresh a few frames later.
    if (grazed == 1 && ++regraze > 5) grazed = 0, regraze = 0;

    const double gap = eng::point_distance(x, y, tailx, taily);
    // While the laser's front travels, the tail waits until it is 100 px behind. During a pause it
    // closes in, by no more than the gap so that it cannot overshoot.
    if (lasertimer > 0 || gap >= 100) {
        const double d = std::min(laserspeed, gap), dir = eng::point_direction(tailx, taily, x, y) * M_PI / 180;
        tailx += d * std::cos(dir);
        taily -= d * std::sin(dir);
        const bool was_paused = lasertimer > 0;
        lasertimer = std::max(0.0, lasertimer - 1);
        // The route moves on only if the tail was within 20 px when the pause ran out. Otherwise
        // the front, already at its target, starts another pause below.
        if (was_paused && lasertimer == 0 && gap <= 20) {
            nextpoint += 1;
            if (attackdirection == 1) targetx = camerax() - 80;
        }
    }
    if (lasertimer == 0 && nextpoint <= finalpoint) {
        if (attackdirection != 1 && nextpoint == 2) {
            const obj_heart* h = eng::find<obj_heart>(0);
            // The heart's x is read on each step, so the laser follows it until it comes within
            // one move. Then the column is fixed and the strike runs beyond the view's far edge.
            const double strike = (h ? h->x : cx) + 10;
            if (x - laserspeed <= strike) {
                x = targetx = strike;
                targety = attackdirection == 2 ? cameray() - 80 : cameray() + 500;
                lasertimer = 15;
            } else {
                x -= laserspeed;
            }
        } else {
            x = laser_approach(x, targetx, laserspeed);
            y = laser_approach(y, targety, laserspeed);
            if (x == targetx && y == targety) lasertimer = attackdirection == 1 ? 15 : 5;
        }
    }
    if (nextpoint > finalpoint && eng::point_distance(x, y, tailx, taily) < 1) instance_destroy();
}

void obj_thrash_laserbullet::user_event(int n) {
    if (n != 5) return obj_collidebullet::user_event(n);
    missed_a_dodge();
    bullet_hit();
}

void obj_thrash_laserbullet::draw() {
    const bool paused = lasertimer > 0;
    // In a pause the ball swells for two steps and shrinks for two: timer values 15 and 14 draw it
    // large, 13 and 12 small.
    const bool big = paused && std::fmod(lasertimer, 4) >= 2;
    for (int pass = 0; pass < 2; ++pass) {
        eng::draw_set_colour(pass == 0 ? eng::Color(0) : eng::Color(16777215));
        const double grow = pass == 0 ? 2 : 0;
        const double ball = paused ? laserwidth + (big ? 4 : 3) - pass : laserwidth / 2 + grow;
        eng::draw_circle(x, y, ball, false);
        eng::draw_circle(tailx, taily, laserwidth / 2 + grow, false);
        eng::draw_line_width(x, y, tailx, taily, laserwidth + grow);
    }
}

// ---- the sword, the flames and the duck ---------------------------------------------------

void obj_thrash_sword_bullet::create() {
    static const int sword = spr("spr_thrash_sword");
    sprite_index = sword;
    grazepoints = 5;
}

void obj_thrash_sword_bullet::step() {
    if (++spintimer >= 4) {
        spintimer = 0;
        image_angle += 45;
    }
    // Thrown left, it comes back; only one that leaves the view far behind is gone.
    if (x > camerax() + 840 || x < camerax() - 200 || y < cameray() - 200 || y > cameray() + 680) instance_destroy();
}

void obj_thrash_sword_bullet::user_event(int n) {
    if (n != 5) return obj_collidebullet::user_event(n);
    if (active == 1) missed_a_dodge();
    bullet_hit();
}

void obj_fadingbullet::create() {
    image_alpha = 1;
    if (!eng::find<obj_heart>(0)) instance_destroy();
}

// The fading runs in the step so that a run without drawing fades the same.
void obj_fadingbullet::step() {
    if (wall_destroy == 1 && fading_off_view(*this)) {
        instance_destroy();
        return;
    }
    if (updateimageangle == 1) image_angle = direction();
    if (timer >= lifetime) {
        active = 0;
        image_alpha -= 0.1;
        // Ten steps of 0.1 need not end at exactly 0 in floating point, hence the small margin.
        // With a lifetime of 70 a flame fades over its steps 71 to 80, with active already 0.
        if (image_alpha <= 1e-9) {
            instance_destroy();
            return;
        }
    }
    timer += 1;
}

void obj_thrash_flames::create() {
    obj_fadingbullet::create();
    static const int flame = spr("spr_thrash_flame");
    sprite_index = flame;
    grazepoints = 3;
    image_xscale = image_yscale = 0;
}

void obj_thrash_flames::step() {
    obj_fadingbullet::step();
    if (image_xscale < 1) image_xscale = image_yscale = std::min(1.0, image_xscale + 0.2);
}

void obj_thrash_flames::user_event(int n) {
    if (n != 5) return obj_collidebullet::user_event(n);
    bullet_hit();
    missed_a_dodge();
}

void obj_thrash_duck_bullet::create() {
    static const int duck = spr("spr_thrash_duckshot");
    sprite_index = duck;
    destroyonhit = 0;
}

void obj_thrash_duck_bullet::step() {
    double cx = 0, cy = 0, left = 0;
    head_box_centre(cx, cy, left);
    // gravity doubles as the marker that the fall has begun, so this runs once, when the shot
    // passes the box's left edge. A shot knocked back by a hit has gravity too and is left alone.
    if (x < left && gravity == 0) {
        gravity = 0.5;
        gravity_direction = 270;
        spin = 7;
    }
    image_angle += spin;
    if (y > cameray() + 580 || x > camerax() + 760) instance_destroy();
}

void obj_thrash_duck_bullet::user_event(int n) {
    if (n != 5) return obj_collidebullet::user_event(n);
    if (active != 1) return;
    bullet_hit();
    // One hit at most: with active at 0 later touches return above, while the shot flies back to
    // the right, falling and spinning the other way.
    active = 0;
    motion_set(0, speed());
    gravity = 0.6;
    gravity_direction = 270;
    spin = -7;
}
