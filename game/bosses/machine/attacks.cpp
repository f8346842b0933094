// The machine duel's patterns of the shared controller: the machine's head attack, its foot
// attack and the falling puzzle blocks; and two that nothing in this chapter asks for.
#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/base/diag.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/machine/machine.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/cutscene/motion.h"
#include "game/core/view.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/names.h"

namespace {

using Ctl = obj_dbulletcontroller;

obj_fyxel_enemy* knight() { return eng::find<obj_fyxel_enemy>(0); }
obj_thrashmachine* machine_of(const obj_fyxel_enemy* e) {
    return e ? eng::get<obj_thrashmachine>(int(e->thrash)) : nullptr;
}

// Writes the box's centre and floor through the references. With no box it falls back to a fixed
// place in the view, so callers need no null test: for a camera at 0, 0 the centre is 320, 170 and
// the floor 245.
void box(double& cx, double& cy, double& bottom) {
    if (const obj_growtangle* b = eng::find<obj_growtangle>(0)) {
        cx = b->x;
        cy = b->y;
        bottom = b->bbox_bottom();
    } else {
        cx = camerax() + 320;
        cy = cameray() + 170;
        bottom = cy + 75;
    }
}

// Heads: 0 laser, 1 sword, 2 flame, 3 duck. The controller hands the wave to the head's own
// attack object and stays idle; the machine rises unless its head is the duck.
void thrash_head(Ctl& c) {  // 26
    if (c.init != 1) return;
    c.init = 2;
    obj_fyxel_enemy* e = knight();
    obj_thrashmachine* m = machine_of(e);
    const int head = m ? std::clamp(int(m->part[1]), 0, 3) : 0;
    if (e) {
        // The knight copied the old head_difficulty into the controller when he spawned it, so
        // raising it here affects the next head attack, not this one. A hit during the wave puts
        // it back to 0.
        e->head_difficulty = 1;
        // run_machine() takes its hover branch while headattack is 1. thrashmode starts the run,
        // so with the duck head the knight stays put.
        e->headattack = 1;
        if (head != 3) e->thrashmode = 1;
    }
    static eng::TypeInfo* kinds[4] = {&obj_thrash_laserattack::static_type(), &obj_thrash_swordattack::static_type(),
                                      &obj_thrash_flameattack::static_type(), &obj_thrash_duck_attack::static_type()};
    auto* a = static_cast<obj_thrash_headattack*>(eng::world().create(*kinds[head], 0, 0));
    // Set after creation so that it replaces what the object's create() chose. fire() copies it to
    // the shots: a laser bullet that starts with 4 graze points ends up with 8.
    a->grazepoints = head == 3 ? 24 : 8;
    a->thrash = m ? m->id : eng::noone;
    a->damage = head == 3 ? 1 : c.damage;
    a->difficulty = c.difficulty;
    a->target = c.target;
}

// Legs: 0 stomping feet, 1 wheels, 2 missile feet, 3 duck feet. The machine charges the box and
// its body hurts; the feet add stars at each footfall, wheels while it waits, or missiles.
void thrash_foot(Ctl& c) {  // 27
    obj_fyxel_enemy* e = knight();
    obj_thrashmachine* m = machine_of(e);
    if (!e || !m) return;
    c.x = e->x;
    c.y = e->y;
    e->headattack = 0;
    const int legs = std::clamp(int(m->part[2]), 0, 3);
    static const double adv[4] = {7, 12, 4, 7}, ret[4] = {7, 5, 8, 7};
    // run_machine() puts 8 and 6 back when a run ends, so the speeds are written on each call.
    // Wheels charge at 12 and come back at 5; missile feet creep in at 4.
    e->advancespeed = adv[legs];
    e->returnspeed = ret[legs];
    if (c.init == 1) {
        c.init = 2;
        e->thrashmode = 1;
        auto* hb = static_cast<obj_thrash_bodyhitbox*>(scr_bullet_create(c, c.x, c.y, obj_thrash_bodyhitbox::static_type()));
        if (hb && hb->is_alive()) {
            hb->thrash = m->id;
            hb->grazepoints = 15;
            if (m->part[0] == 3) hb->damage = 1;
            if (m->part[0] == 3 && m->part[1] == 3) hb->duckmode = 1;
        }
    }
    // Pinned at 10 during the rise and the hop, just short of the 12 and 11 asked for below, so
    // the first wheel or missile comes soon after its phase opens, however long the rise took.
    if (e->thrashcon <= 2) c.btimer = 10;
    double cx = 0, cy = 0, bottom = 0;
    box(cx, cy, bottom);
    if (legs == 0 && (e->thrashcon == 3 || e->thrashcon == 5) && m->stomp != 0) {
        static const int bash = spr("spr_thrash_bash");
        auto* fx = eng::instance_create<obj_animation>(c.x + 30, bottom - 36);
        fx->sprite_index = bash;
        fx->image_xscale = eng::choose(-3.0, 3.0);
        fx->image_yscale = 3;
        fx->depth = e->depth - 1;
        const double sx = c.x + 30, sy = c.y + 190;
        const double dir = eng::point_direction(sx, sy, cx, cy - 600) + eng::random_range(-30, 30);
        if (auto* b = static_cast<obj_thrash_stomp_bullet*>(
                scr_bullet_create(c, sx, sy, obj_thrash_stomp_bullet::static_type()));
            b && b->is_alive()) {
            b->spin = (dir > 90 ? 1 : -1) * eng::random_range(1, 10);
            b->imageonly = 1;
            b->motion_set(dir, eng::random_range(8, 10));
            b->gravity = 0.25;
            b->depth = e->depth - 1;
            b->grazepoints = 8;
        }
        m->stomp = 0;
    }
    // run_machine() keeps a wheeled machine waiting for 105 steps. Launches stop at 90, which
    // leaves the last 15 free of new wheels before it backs away.
    if (legs == 1 && e->thrashcon == 4 && c.btimer >= 12 && e->thrashtimer <= 90) {
        const double dir = eng::random_range(40, 88);
        // Steeper throws are faster: 40 degrees gives 4 and 85 degrees gives 8, each with up to 3
        // more on top.
        const double speed = 4 + (dir - 40) * 4.0 / 45.0 + eng::random_range(0, 3);
        if (auto* b = static_cast<obj_thrash_wheel_bullet*>(
                scr_bullet_create(c, c.x + 30, c.y + 190, obj_thrash_wheel_bullet::static_type()));
            b && b->is_alive()) {
            b->motion_set(dir, speed);
            b->bounce = 1;
            b->gravity = 0.25;
            b->depth = e->depth - 1;
            b->grazepoints = 10;
        }
        c.btimer = 0;
    }
    if (legs == 2 && e->thrashcon == 3 && c.btimer >= 11) {
        if (auto* b = static_cast<obj_collidebullet*>(
                scr_bullet_create(c, c.x + 13 + 8 * c.made, c.y + 197, obj_thrash_missiles::static_type()));
            b && b->is_alive()) {
            b->motion_set(90, 2);
            b->gravity = -0.2;
            // The machine lies 5 deeper than the knight, so this depth puts the missile in front
            // of the machine yet behind him.
            b->depth = m->depth - 1;
            b->grazepoints = 8;
        }
        c.btimer = 0;
        c.made += 1;
    }
}

// Blocks fall into the box, never twice running in the same column, faster as they come.
void puzzle_blocks(Ctl& c) {  // 28
    if (c.init == 1) {
        c.init = 2;
        if (obj_fyxel_enemy* e = knight()) e->saberanim = 1;
        c.btimer = 10;
        c.special = -1;
        return;
    }
    // The wait shrinks by one count for every two blocks made, down to 10: 15 at the start, 13
    // after four blocks, 10 after ten. btimer begins at 10, so the first block waits less.
    if (c.btimer < std::max(10.0, std::floor(15 - c.made / 2))) return;
    c.btimer = 0;
    int col = eng::irandom(2);
    // The roll covers columns 0 to 2 and a repeat is sent to column 3. After a 1, another 1
    // becomes 3; after a 3 no roll can repeat it.
    if (col == int(c.special)) col = 3;
    c.special = col;
    double cx = 0, cy = 0, bottom = 0;
    box(cx, cy, bottom);
    auto* b = static_cast<obj_fyxel_fallingblock*>(
        scr_bullet_create(c, cx - 53 + 36 * col, cameray() - 20, obj_fyxel_fallingblock::static_type()));
    if (b) {
        b->set_vspeed(3.5);
        b->gravity = 0.25;
        b->grazepoints = 8;
    }
    c.made += 1;
}

// The machine's laser fired from the controller itself, one a frame; nothing asks for it in
// this chapter, it is kept for trying the laser out.
void thrash_laser(Ctl& c) {  // 29
    if (c.init == 1) {
        c.init = 2;
        c.special = eng::irandom(2);
    }
    auto* b = static_cast<obj_thrash_laserbullet*>(scr_bullet_create(c, c.x, c.y, obj_thrash_laserbullet::static_type()));
    if (b && b->is_alive()) {
        b->motion_set(0, 0);
        b->grazepoints = 4;
        b->attackdirection = c.special;
    }
    c.special = std::fmod(c.special + eng::irandom(1), 3);
}

// The final form's face in a narrowed box, the heart shooting yellow; nothing asks for it in
// this chapter.
void jneo_face(Ctl& c) {  // 49
    if (c.init != 1) return;
    c.init = 2;
    eng::with<obj_heart>([](obj_heart& h) { h.color = 1; });
    static eng::TypeInfo* face = eng::type_find("obj_jneo_faceattack");
    if (face) eng::world().create(*face, camerax() + 424, cameray() + 100);
    else eng::report_not_built("obj_jneo_faceattack");
    eng::with<obj_battlesolid>([](obj_battlesolid& w) { w.x = camerax() + 260; });
}

// The initialiser of this constant runs at program start and fills the pattern table. The numbers
// must agree with those build_and_attack() writes into the controller's type: 26, 27 and 28.
[[maybe_unused]] const bool registered = [] {
    register_pattern(29, &thrash_laser);
    register_pattern(49, &jneo_face);
    register_pattern(26, &thrash_head);
    register_pattern(27, &thrash_foot);
    register_pattern(28, &puzzle_blocks);
    return true;
}();

}  // namespace

void obj_fyxel_fallingblock::create() {
    static const int block = spr("spr_fyxel_block");
    sprite_index = block;
    image_xscale = image_yscale = 2;
    destroyonhit = 0;
}

void obj_fyxel_fallingblock::step() {
    if (landed == 1) {
        if (y > cameray() + 580) instance_destroy();  // fell on through the box and out of sight
        return;
    }
    double cx = 0, cy = 0, bottom = 0;
    box(cx, cy, bottom);
    // The box is square: its floor less 20 is its centre plus half its width less 20.
    const double line = bottom - 20;
    // Tests where the block will be after this step's move, so a fast one is set on the line and
    // does not sink past it. With the line at 225, a block at 217 falling at 9 lands.
    if (y + vspeed() < line) return;
    landed = 1;
    y = line;
    if (obj_growtangle* g = eng::find<obj_growtangle>(0)) g->y += 4;
    static eng::TypeInfo* shake = eng::type_find("obj_shake");
    if (shake) {
        eng::Instance* s = eng::world().find(*shake, 0);
        if (!s) s = eng::world().create(*shake, x, y);
        s->set_var("shakex", 2.0);
        s->set_var("shakey", 2.0);
    }
    static const double impact = snd_find("snd_impact");
    snd_play(impact);
    // The block hops off at up to 3 px a step while its gravity goes on working, then drops out
    // through the floor. landed keeps the landing from running twice.
    motion_set(eng::random_range(30, 150), eng::random(3));
}

void obj_thrash_bodyhitbox::create() {
    static const int body = spr("spr_thrash_bodyhitbox");
    sprite_index = body;
    image_xscale = 6;
    image_yscale = 5;
    visible = false;
    destroyonhit = 0;
}

// After every step: it follows the body's bob, and in duck mode squeaks at each footfall.
void obj_thrash_bodyhitbox::end_step() {
    auto* m = eng::get<obj_thrashmachine>(int(thrash));
    if (!m) return;
    // user_event() starts this count at the duck's explosion. When it runs out the knight is sent
    // home in phase 7 of run_machine(), where he waits before sinking, and the hitbox goes.
    if (deathtimer > 0) {
        deathtimer -= 1;
        if (deathtimer <= 0) {
            if (obj_fyxel_enemy* e = knight()) {
                e->thrashcon = 7;
                e->x = e->remx;
            }
            m->a = 0;
            instance_destroy();
            return;
        }
    }
    if (duckmode == 1 && m->stomp != 0)
        if (obj_fyxel_enemy* e = knight(); e && (e->thrashcon == 3 || e->thrashcon == 5)) {
            static const double squeak = snd_find("snd_squeaky");
            snd_play_x(squeak, 1, m->stomp == 1 ? 1.25 : 1);
        }
    // Cleared after the squeak test above, which would otherwise miss the footfall.
    m->stomp = 0;
    x = m->xx - 30;
    y = m->yy + m->s * m->walkc + 14;
}

// The body stays after a hit; the full duck blows up at the first touch and comes back later.
void obj_thrash_bodyhitbox::user_event(int n) {
    if (n != 5) return obj_collidebullet::user_event(n);
    // Read before bullet_hit(), so the test below judges the state at the moment of the touch.
    const bool was_active = active == 1;
    bullet_hit();
    if (!was_active || duckmode != 1 || deathtimer > 0) return;
    static const int boom = spr("spr_realisticexplosion");
    auto* fx = eng::instance_create<obj_animation>(x + 10, y + 20);
    fx->sprite_index = boom;
    fx->image_xscale = fx->image_yscale = 3;
    fx->depth = depth - 1;
    static const double bang = snd_find("snd_badexplosion");
    snd_play(bang);
    if (obj_fyxel_enemy* e = knight()) e->advancespeed = 0;
    deathtimer = 5;
    active = 0;
}

VEL_REGISTER(obj_spinningbullet) {}
VEL_REGISTER(obj_thrash_stomp_bullet) {}
VEL_REGISTER(obj_thrash_wheel_bullet) {}
VEL_REGISTER(obj_thrash_missiles) {}

void obj_spinningbullet::step() {
    if (wall_destroy == 1 && (x < camerax() - 80 || y < cameray() - 80 || x > camerax() + 760 || y > cameray() + 580)) {
        instance_destroy();
        return;
    }
    if (imageonly == 1) image_angle += spin;
    else motion_set(direction() + spin, speed());
    if (updateimageangle == 1) image_angle = direction();
}

void obj_thrash_stomp_bullet::create() {
    static const int star = spr("spr_thrash_star");
    sprite_index = star;
    imageonly = 1;
}

void obj_thrash_wheel_bullet::create() {
    static const int wheel = spr("spr_thrash_wheel");
    sprite_index = wheel;
    image_xscale = image_yscale = 1.5;
    image_speed = 0;
}

void obj_thrash_wheel_bullet::step() {
    double cx = 0, cy = 0, bottom = 0;
    box(cx, cy, bottom);
    const obj_growtangle* g = eng::find<obj_growtangle>(0);
    const double right = g ? g->bbox_right() : cx + 75;
    const double floor = bottom - 8;
    // Looks one step ahead with 10 px for the wheel's lower half. With floor at 237, a wheel at
    // 222 falling at 6 lands and is set at 227. Beyond the right edge less 8 it falls past.
    if (bounce == 1 && vspeed() > 0 && y + vspeed() + 10 >= floor && x <= right - 8) {
        y = floor - 10;
        last_hspeed = hspeed();
        last_vspeed = vspeed();
        initialgravity = gravity;
        motion_set(0, 0);
        gravity = 0;
        bounce = -2;
        image_index = 1;
    } else if (bounce < 0) {
        bounce += 1;
        // Counting from -2, the wheel rests until the second step after landing, then leaves with
        // its full sideways speed and half its fall: 6 down becomes 3 up. At 0 neither branch
        // matches again, so it bounces once.
        if (bounce == 0) {
            set_hspeed(last_hspeed);
            set_vspeed(-last_vspeed / 2);
            gravity = initialgravity;
            image_index = 0;
        }
    }
    if (y > cameray() + 580 || x < camerax() - 80 || x > camerax() + 760) instance_destroy();
}

void obj_thrash_missiles::create() {
    static const int missile = spr("spr_thrash_missile");
    sprite_index = missile;
    image_angle = 90;
}

void obj_thrash_missiles::explode() {
    static const int boom = spr("spr_thrash_missile_explosion");
    auto* fx = eng::instance_create<obj_animation>(x, y);
    fx->sprite_index = boom;
    fx->depth = depth - 1;
    static const double bang = snd_find("snd_badexplosion");
    snd_play(bang);
}

void obj_thrash_missiles::step() {
    // fallspeed is 0 until the missile has left the top of the view, so it also tells the climb
    // from the dive.
    if (fallspeed == 0) {
        // Out of its launcher it keeps pace with the machine's advance, then drifts to a stop.
        if (y > ystart - 16) set_hspeed(-4);
        else if (hspeed() < 0) set_hspeed(std::min(0.0, hspeed() + 0.5));
        if (y < cameray() - 80) {
            timer = 30;
            // The exit speed and the gravity are kept for the dive. Motion is stopped for the 30
            // steps the missile waits above the view, turned over and shifted 20 px left.
            fallspeed = speed();
            initialgravity = gravity;
            motion_set(0, 0);
            gravity = 0;
            image_angle += 180;
            x -= 20;
        }
        return;
    }
    if (timer > 0) {
        timer -= 1;
        if (timer == 0) {
            motion_set(270, fallspeed);
            gravity = -initialgravity;
        }
        return;
    }
    double cx = 0, cy = 0, bottom = 0;
    box(cx, cy, bottom);
    if (y >= bottom - 30) {
        explode();
        instance_destroy();
    }
}

void obj_thrash_missiles::user_event(int n) {
    if (n != 5 || active != 1) return obj_collidebullet::user_event(n);
    // The blast uses the missile's own position and depth, so it is made before bullet_hit() gets
    // the chance to remove the missile.
    explode();
    bullet_hit();
}
