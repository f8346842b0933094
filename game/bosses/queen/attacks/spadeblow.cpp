/*
 * A head grows in while spinning and then fires spades, all driven from its draw, so one draw is
 * one tick. It owns the angles place1 and place2; the spades store its id, look their angle up in
 * their own step and place themselves at a growing length along it. Once grown, the head goes when
 * global.turntimer falls below 3 and takes its spades with it.
 */
#include "game/bosses/queen/attacks/spadeblow.h"

#include <cmath>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/bosses/queen/attacks/obj_queen_bulletcontroller.h"
#include "game/bosses/queen/attacks/queen_link.h"
#include "game/core/view.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_queen_spadeblow) {}
VEL_REGISTER(obj_queen_spadeblow_bullet) {}

void obj_queen_spadeblow::create() {
    sprite_index = spr("spr_queen_wireframe_blow");
    image_xscale = image_yscale = 0;
    image_speed = 0;
}

void obj_queen_spadeblow::destroy() {
    eng::with<obj_queen_spadeblow_bullet>([](obj_queen_spadeblow_bullet& b) { b.instance_destroy(); });
}

void obj_queen_spadeblow::draw() {
    draw_self();
    if (scale < 1) {
        scale = std::min(1.0, scale + 0.1);
        image_xscale = image_yscale = scale;
        image_angle = scale * 360;
        if (auto* a = eng::get<obj_afterimage>(int(scr_afterimage(*this)))) a->image_alpha = 0.5;
        // Ten additions of 0.1 come to just under 1, so the tolerance lets the growth end on the
        // tenth draw.
        if (scale >= 1 - 1e-9) {
            scale = 1;
            image_speed = 1.0 / 6;
        }
        return;
    }
    if (image_index > 2) {
        image_index = 2;
        image_speed = 0;
    }
    timer += 1;
    timer2 += 1;
    siner += 0.4;
    if (difficulty == 0) siner += 0.1;
    place1 = 270 + 33.3 * std::sin(siner / 6);
    place2 = 270 + 33.3 * std::sin((siner + 50) / 6);
    // A beat falls when t passes 9. Beats 1 to 3 fire a spade and set t to 5, so they come 5 draws
    // apart; beat 4 fires nothing and sets t to 3, which leaves 12 draws between the third spade
    // and the next burst.
    auto stream = [&](double& t, double& count, double kind, double place) {
        if (t <= 9) return;
        count += 1;
        if (count >= 4) {
            t = 3;
            count = 0;
            return;
        }
        auto* b = eng::world().create<obj_queen_spadeblow_bullet>(x, y);
        if (damage >= 0) b->damage = damage;
        if (target >= 0) b->target = target;
        b->type = kind;
        b->head = id;
        b->image_angle = place;
        t = 5;
    };
    stream(timer, bulletcount, 1, place1);
    if (difficulty == 1) stream(timer2, bulletcount2, 2, place2);
    if (global.turntimer < 3) instance_destroy();
}

void obj_queen_spadeblow_bullet::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_spadebullet");
    image_speed = 0;
    grazepoints = 3;
    if (queen_link::queen()) damage = queen_link::queen_damage(damage);
    target = queen_link::controller_target(target);
    if (const eng::Instance* h = queen_link::first("obj_heart")) depth = h->depth - 1;
}

void obj_queen_spadeblow_bullet::step() {
    const auto* head_ = eng::get<obj_queen_spadeblow>(int(head));
    length += 6;
    if (head_) {
        // Reading the angle anew in each step swings the spades already in flight too, which keeps
        // the jet straight. length starts at 2, so the first step puts a spade 8 from the head.
        const double a = type == 2 ? head_->place2 : head_->place1;
        x = head_->x + eng::lengthdir_x(length, a);
        y = head_->y + eng::lengthdir_y(length, a);
        image_angle = a;
    }
    if (y >= cameray() + 300) {
        image_alpha -= 0.1;
        if (image_alpha <= 1e-9) instance_destroy();
    }
}
