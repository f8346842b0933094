/*
 * Sends rows of five kicking figures from the horizon at y = 120 towards the robot. obj_bg_attack
 * times the rows and hides one column of each, or puts a tall figure in the middle; each piece
 * then runs by itself. A piece's y drives the rest: its scale, its sideways spread, its layer and
 * the short stretch in which it has a hitbox. The attack ends once its time is up and no piece is
 * left.
 */
#include "game/bosses/boxing/bg_attack.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/core/sound.h"
#include "game/util/names.h"

VEL_REGISTER(obj_bg_attack) {}
VEL_REGISTER(obj_bgattack_piece) {}

namespace {

struct Variant {
    double gravity, growth, cap, every, every_pair, end;
};
// Variant 2 comes in pairs: the second row 5 frames after the first.
constexpr Variant kVariants[] = {{0.02, 0.02, 1.6, 30, 30, 121}, {0.08, 0.04, 3.2, 24, 24, 121},
                                 {0.16, 0.08, 3.2, 24, 5, 127}};

// Any value is brought into the table: below 0 reads the first row, above 2 the last, and
// fractions are cut off.
const Variant& variant_of(double v) { return kVariants[std::clamp(int(v), 0, 2)]; }

double robot_depth() {
    o_boxingcontroller* r = boxing::robot();
    return r ? r->depth : 7;
}

}  // namespace

void obj_bg_attack::step() {
    const Variant& v = variant_of(variant);
    const double every = variant == 2 && state == 1 ? v.every_pair : v.every;
    timer += 1;
    // The timer starts at 240, so the first row comes on the first step. Variant 0 sends rows at
    // 0, 30, 60, 90 and 120. Variant 2 sends its last pair at 116 and 121, which is why its end is
    // 127: an end of 121 would lose the second row.
    if (timer >= every && timer_end_attack < v.end) {
        // Drawn when state is 0 only, so the second row of a pair keeps the gap of the first.
        if (state == 0) invis = 1 + eng::irandom(2);
        for (int i = 0; i < 5; ++i) {
            auto* p = eng::instance_create<obj_bgattack_piece>(280 + 20 * i, 120);
            p->xrange = 0.1 + 0.2 * i;
            p->variant = variant;
            // One piece speaks for the row; otherwise the kicks would sound five times over.
            p->playsounds = i == 0 ? 1 : 0;
            p->gravity = v.gravity;
            if (i == invis) p->visible = false;
            piece[size_t(i)] = p->id;
        }
        if (invis == 2) {
            if (auto* mid = eng::get<obj_bgattack_piece>(piece[2])) {
                mid->visible = true;
                mid->tall = 1;
                mid->sprite_index = spr("spr_bqueen_leggy_tall");
            }
        }
        if (variant == 2) state = state == 0 ? 1 : 0;
        timer = 0;
    }
    timer_end_attack += 1;
    if (timer_end_attack >= v.end && !eng::exists<obj_bgattack_piece>()) instance_destroy();
}

void obj_bgattack_piece::create() {
    sprite_index = spr("spr_bqueen_kick_cancan");
    image_speed = 0;
    image_xscale = image_yscale = 0;
    set_vspeed(0.1);
    gravity = 0.02;
    gravity_direction = 270;
    depth = robot_depth() + 1;
}

void obj_bgattack_piece::step() {
    if (y >= 635) {
        instance_destroy();
        return;
    }
    const Variant& v = variant_of(variant);
    double s = image_yscale;
    if (y < 120) s = 0;
    else if (y > 120) s = (y - 120) / 150;
    image_yscale = s;
    image_xscale = s * flip;
    x = 320 + 140 * s * (2 * xrange - 1);
    // Near the horizon a sliver of width is kept and gravity holds its starting value; from y =
    // 135 on, gravity grows each step up to the variant's cap.
    if (s < 0.1) image_xscale = 0.1;
    else gravity = std::min(gravity + v.growth, v.cap);
    if (tall == 0) {
        // Counts 3, 6, 9, 12, 15, then by ones to 24, where 24 / 8 = 3 ends the kick and mirrors
        // the figure. The sound below waits for exactly 9, so a different stride could skip it.
        animtimer += animtimer < 14 ? 3 : 1;
        if (animtimer <= 50) image_index = animtimer / 8;
        if (image_index > 2.99) {
            animtimer = 0;
            image_index = 0;
            flip = -flip;
        }
        if (playsounds == 1 && animtimer == 9) {
            const double vol = (s + 0.4) / 2;
            struct Kick {
                const char* name;
                double pitch;
            };
            for (const Kick& k : {Kick{"snd_boxing_cancan_a", 0.95}, Kick{"snd_boxing_cancan_b", 1.05}}) {
                const double id = snd_find(k.name);
                snd_volume(snd_play(id), vol, 0);
                snd_volume(snd_play_pitch(id, k.pitch), vol, 0);
            }
        }
    }
    if (y > 375) depth = robot_depth() - 1;
    // create_hitbox moves from 0 to 1 or 2 when the box is made, and to 3 when it is taken away,
    // so a piece gets one box in its life. Hidden pieces get none, which makes the gap.
    if (y > 375 && create_hitbox == 0 && visible) {
        o_boxing_hitbox* b = tall == 1 ? make_hitbox(x, y - 110, 5, 10) : make_hitbox(x, y - 120, 5, 20);
        b->damage = 25;
        b->give_hurt = 11;
        b->timer = 200;
        b->hit_dodging = 1;
        b->hit_ducking = tall == 1 ? 0 : 1;
        (tall == 1 ? leggy_hitbox : kick_hitbox) = b->id;
        create_hitbox = tall == 1 ? 2 : 1;
    }
    if (y > 375 && y < 390 && visible) {
        if (eng::Instance* b = inst(tall == 1 ? leggy_hitbox : kick_hitbox)) b->y = y - (tall == 1 ? 110 : 120);
    }
    if (y > 390 && visible && create_hitbox != 3) {
        // Called as a plain method: it removes the boxes, while the piece itself goes on falling
        // until y = 635.
        destroy();
        create_hitbox = 3;
    }
}

void obj_bgattack_piece::destroy() {
    for (double b : {kick_hitbox, leggy_hitbox})
        if (eng::Instance* box = inst(b)) box->instance_destroy();
    kick_hitbox = leggy_hitbox = eng::noone;
}
