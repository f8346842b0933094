// The machine duel's three patterns of the shared controller: the machine's head attack, its
// foot attack and the falling puzzle blocks.
#include <algorithm>
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/machine/machine.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/names.h"

namespace {

using Ctl = obj_dbulletcontroller;

obj_fyxel_enemy* knight() { return eng::find<obj_fyxel_enemy>(0); }
obj_thrashmachine* machine_of(const obj_fyxel_enemy* e) {
    return e ? eng::get<obj_thrashmachine>(int(e->thrash)) : nullptr;
}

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

obj_regularbullet* shot(Ctl& c, double x, double y, double dir, double speed, const char* sprite, double graze) {
    auto* b = static_cast<obj_regularbullet*>(scr_bullet_create(c, x, y, obj_regularbullet::static_type()));
    if (!b || !b->is_alive()) return nullptr;
    b->motion_set(dir, speed);
    b->sprite_index = spr(sprite);
    b->grazepoints = graze;
    return b;
}

// Heads: 0 laser, 1 sword, 2 flame, 3 duck. The machine hovers while its head fires at the heart.
void thrash_head(Ctl& c) {  // 26
    obj_fyxel_enemy* e = knight();
    obj_thrashmachine* m = machine_of(e);
    const int head = m ? int(m->part[1]) : 0;
    if (c.init == 1 && e) {
        c.init = 2;
        e->head_difficulty = 1;
        e->headattack = 1;
        if (head != 3) e->thrashmode = 1;
    }
    const double every = head == 3 ? 16 : c.difficulty >= 1 ? 8 : 12;
    if (c.btimer < every || !m) return;
    c.btimer = 0;
    const obj_heart* h = eng::find<obj_heart>(0);
    const double hx = h ? h->x + 8 : camerax() + 320, hy = h ? h->y + 8 : cameray() + 170;
    const double sx = m->x, sy = m->y - 30;
    const double aim = eng::point_direction(sx, sy, hx, hy);
    static const char* sprites[4] = {"spr_thrash_laser", "spr_thrash_sword", "spr_thrash_flame", "spr_thrash_duckbullet"};
    if (head == 2) {
        for (int k = -1; k <= 1; ++k) shot(c, sx, sy, aim + 12 * k, 4, sprites[2], 8);
    } else if (head == 3) {
        if (auto* b = shot(c, sx, sy, aim, 3, sprites[3], 24)) b->damage = 1;
    } else {
        shot(c, sx, sy, aim + eng::random_range(-4, 4), head == 0 ? 6 : 4, sprites[size_t(head)], 8);
    }
    c.made += 1;
}

// Legs: 0 stomping feet, 1 wheels, 2 missile feet, 3 duck feet. The machine charges the box.
void thrash_foot(Ctl& c) {  // 27
    obj_fyxel_enemy* e = knight();
    obj_thrashmachine* m = machine_of(e);
    if (!e || !m) return;
    c.x = e->x;
    c.y = e->y;
    e->headattack = 0;
    const int legs = int(m->part[2]);
    if (c.init == 1) {
        c.init = 2;
        e->thrashmode = 1;
        auto* hb = static_cast<obj_thrash_bodyhitbox*>(scr_bullet_create(c, m->x, m->y, obj_thrash_bodyhitbox::static_type()));
        if (hb) {
            hb->thrash = m->id;
            hb->grazepoints = 15;
            if (m->part[0] == 3) hb->damage = 1;
        }
        static const double adv[4] = {7, 12, 4, 7}, ret[4] = {7, 5, 8, 7};
        e->advancespeed = adv[legs];
        e->returnspeed = ret[legs];
    }
    if (e->thrashcon <= 2) c.btimer = 10;
    double cx = 0, cy = 0, bottom = 0;
    box(cx, cy, bottom);
    if (legs == 0 && (e->thrashcon == 3 || e->thrashcon == 5) && m->stomp != 0) {
        const double dir = 90 + eng::random_range(-30, 30);
        if (auto* b = shot(c, m->x + 30, bottom - 10, dir, eng::random_range(8, 10), "spr_thrash_star", 8)) {
            b->gravity = 0.25;
            b->spin = 1;
            b->spinspeed = (dir > 90 ? -1 : 1) * eng::random_range(1, 10);
        }
        m->stomp = 0;
    }
    if (legs == 1 && e->thrashcon == 4 && c.btimer >= 12 && e->thrashtimer <= 90) {
        const double dir = eng::random_range(40, 88);
        const double speed = 4 + (dir - 40) * 4.0 / 45.0 + eng::random_range(0, 3);
        if (auto* b = shot(c, m->x + 30, bottom - 10, dir, speed, "spr_thrash_wheel", 10)) {
            b->gravity = 0.25;
            b->image_xscale = b->image_yscale = 1.5;
        }
        c.btimer = 0;
    }
    if (legs == 2 && e->thrashcon == 3 && c.btimer >= 11) {
        if (auto* b = shot(c, m->x + 13 + 8 * c.made, bottom + 20, 90, 2, "spr_thrash_missile", 8)) b->gravity = -0.2;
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
    if (c.btimer < std::max(10.0, std::floor(15 - c.made / 2))) return;
    c.btimer = 0;
    int col = eng::irandom(2);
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

[[maybe_unused]] const bool registered = [] {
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
        if (y > cameray() + 520) instance_destroy();  // bounced off the box and out of sight
        return;
    }
    double cx = 0, cy = 0, bottom = 0;
    box(cx, cy, bottom);
    if (bbox_bottom() < bottom - 20) return;
    landed = 1;
    y -= bbox_bottom() - (bottom - 20);
    if (obj_growtangle* g = eng::find<obj_growtangle>(0)) g->y += 4;
    // One shake at a time: blocks landing close together share it.
    static eng::TypeInfo* shake = eng::type_find("obj_shake");
    if (shake && !eng::world().exists(*shake)) eng::world().create(*shake, x, y);
    static const double impact = snd_find("snd_impact");
    snd_play(impact);
    set_vspeed(-6);
    set_hspeed(eng::choose(-3.0, 3.0));
}

void obj_thrash_bodyhitbox::create() {
    sprite_index = spr("spr_thrash_bodyhitbox");
    visible = false;
    destroyonhit = 0;
}

void obj_thrash_bodyhitbox::step() {
    auto* m = eng::get<obj_thrashmachine>(int(thrash));
    if (!m) {
        instance_destroy();
        return;
    }
    x = m->x - 20;
    y = m->y - 30;
}
