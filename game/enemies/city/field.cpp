/*
 * Runs the field hazards that burst into bullets and the pop-ups that wait on the map, chase the
 * player and turn contact into a battle. A pop-up takes its flag, encounter type and sprites from
 * its room when created, or destroys itself when the room has no place for it. From then on its
 * step reads the battle outcome from that flag, moves or animates, and hands over to a marker and
 * a detached head piece once it touches the player. The end step then undoes movement into solids,
 * so it relies on the step having moved first.
 */
#include "game/enemies/city/field.h"

#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/battle_start.h"
#include "game/battle/present/exits.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/hazards/field_bullets.h"
#include "game/hazards/saucer.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_pobaroom_bomb) {}
VEL_REGISTER(obj_pobaroom_tribullet) {}
VEL_REGISTER(obj_overworld_clikkit) {}
VEL_REGISTER(obj_clikkit_topobjflyaway) {}

// ---- the bombs --------------------------------------------------------------------------

void obj_pobaroom_bomb::create() {
    sprite_index = eng::sprite_find("spr_pobaroom_bomb");
    image_xscale = image_yscale = 2;
    image_speed = 0;
}

// Reads n entries from directions, in degrees, and destroys the bomb afterwards, so a burst
// happens once.
void obj_pobaroom_bomb::burst(const double* directions, int n) {
    visible = false;
    snd_play_name("snd_bomb");
    auto* boom = eng::instance_create<obj_textbomb_explosion>(x, y);
    boom->image_xscale = boom->image_yscale = 3;
    for (int i = 0; i < n; ++i) {
        auto* b = eng::instance_create<obj_saucer_ufo_bullet>(x, y);
        b->motion_set(directions[i], 1 * 2);
        b->image_angle = directions[i];
        // Negative friction adds speed: a bullet leaves at 2 and gains 0.16 per step.
        b->friction = -0.08 * 2;
        b->explosiontype = 1;
    }
    instance_destroy();
}

void obj_pobaroom_bomb::step() {
    // The timer also runs while cont is 0, so code that arms a bomb by setting cont to 1 must
    // reset the timer to get the full 15-step fuse.
    timer += 1;
    if (cont == 1) {
        image_index += 0.5;
        if (timer >= 15) cont = 2;
    }
    // Not an else branch: a fuse that ends above bursts within the same step.
    if (cont == 2) {
        static const double all_round[8] = {0, 45, 90, 135, 180, 225, 270, 315};
        burst(all_round, 8);
    }
}

void obj_pobaroom_tribullet::create() {
    obj_pobaroom_bomb::create();
    sprite_index = eng::sprite_find("spr_pobaroom_tribullet");
    cont = 2;
}

// Bursts on its first step whatever the timer or cont hold, in a fan centred on straight down
// (270).
void obj_pobaroom_tribullet::step() {
    timer += 1;
    static const double fan[3] = {240, 270, 300};
    burst(fan, 3);
}

// ---- the pop-ups of the field -----------------------------------------------------------

namespace {
bool ivrana_follows() {
    bool found = false;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) { found |= c.name == "ivrana"; });
    return found;
}
}  // namespace

// Returns false when the pop-up must not exist here, and create then destroys it. It reads
// ivranapresent, so that has to be set beforehand.
bool obj_overworld_clikkit::place_by_room() {
    const int peek = eng::sprite_find("spr_clikkit_peek"), own = eng::sprite_find("spr_clikkit_overworld");
    auto row = [&](double flag, double type, int spr, const char* head, double boost) {
        encounterflag = flag;
        encountertype = type;
        sprite_index = spr;
        topsprite = head ? eng::sprite_find(head) : -1;
        speedboost = boost;
        return true;
    };
    if (in_room("room_dw_city_roadblock")) {
        if (ivranapresent) return false;
        // The faster chase applies only while the encounter's flag is still 0.
        return row(velflags::enc_roadblock, 0, peek, nullptr, global.flag[velflags::enc_roadblock] == 0 ? 1 : 0);
    }
    if (in_room("room_dw_city_clikkit")) {
        if (x > 700) return row(velflags::enc_clikkitroom, 2, own, "spr_clikkit_top1", 0);
        if (scr_sideb_get_phase() != 2) return false;
        return row(velflags::enc_clikkitroom_weird, 0, own, "spr_clikkit_top2", 0);
    }
    if (in_room("room_dw_city_split")) {
        if (global.plot < 100) {
            if (global.flag[velflags::sidebfailed] != 0 || !ivranapresent) return false;
            return row(velflags::enc_citysplit, 0, peek, "spr_clikkit_top2", 0);
        }
        return row(velflags::enc_citysplit_late, 2, peek, "spr_clikkit_top3", 0);
    }
    // Rooms without a row keep what the room file set (a test room, a gray box).
    if (sprite_index < 0) sprite_index = own;
    return true;
}

void obj_overworld_clikkit::create() {
    weird = scr_sideb_get_phase() == 2 ? 1 : 0;
    ivranapresent = ivrana_follows();
    image_xscale = image_yscale = 2;
    image_speed = 0;
    if (!place_by_room()) instance_destroy();
}

void obj_overworld_clikkit::step() {
    // An encounterflag of 0 or less means no stored outcome, and the pop-up stays.
    const double outcome = encounterflag > 0 ? global.flag[size_t(encounterflag)] : 0;
    if (outcome == 1) {
        instance_destroy();
        return;
    }
    // Outcome 6 leaves a frozen figure in the same spot; a nonzero frozensprite overrides the
    // default picture.
    if (outcome == 6 && init == 0) {
        auto* f = eng::instance_create<obj_frozennpc>(x, y);
        f->sprite_index = frozensprite != 0 ? int(frozensprite) : eng::sprite_find("spr_clikkit_hurt");
        f->fresh = 1;
        init = 1;
        instance_destroy();
        return;
    }
    obj_mainchara* p = player();
    const double px = charaX(), py = charaY();
    if (weird == 0) {
        if (p) dist = eng::point_distance(x + 42, y + 62, px, py);
        if (con == 0) {
            bool go = dist < radius;
            // Inside this rectangle of the roadblock room the chase starts at any distance.
            if (in_room("room_dw_city_roadblock") && px >= 880 && px <= 1040 && py >= 640 && py <= 760) go = true;
            if (go) {
                speed1 = 0.25;
                con = 2;
            }
        }
        if (con == 2) {
            image_index += 0.5;
            // Frames 0 to 2 play once, then the animation loops from 3 up to 7.
            if (image_index >= 7) image_index = 3;
            // Speed grows by a factor from 0.25: boosted, it reaches the cap of 16 on the 13th
            // step (about 14.2 on the 12th); otherwise it reaches 8 on the 37th.
            speed1 = std::min(speedboost == 1 ? 16.0 : 8.0, speed1 * (speedboost == 1 ? 1.4 : 1.1));
            if (global.interact == interact::free) {
                if (speed1 == 0) speed1 = memspeed;
            } else {
                // The speed is saved only while nonzero, or the second paused step would overwrite
                // it with 0 and the chase could not resume.
                if (speed1 != 0) memspeed = speed1;
                speed1 = 0;
            }
            const double tx = charaHeartX() - 42, ty = charaHeartY() - 82;
            const double d = eng::point_distance(x, y, tx, ty);
            if (d > 0) {
                // Capping the step at the remaining distance prevents overshooting the heart, and
                // the d > 0 test avoids dividing by zero.
                const double step = std::min(speed1, d);
                x += (tx - x) / d * step;
                y += (ty - y) / d * step;
            }
        }
    } else if (p) {
        // The larger of the horizontal and vertical distances between the two boxes, 0 when they
        // overlap: 50 across and 130 down gives 130.
        const double gap = std::max({0.0, bbox_left() - p->bbox_right(), p->bbox_left() - bbox_right(),
                                     bbox_top() - p->bbox_bottom(), p->bbox_top() - bbox_bottom()});
        if (con == 0) {
            image_index += 0.25;
            if (image_index >= 7) image_index = 3;
            if (gap < 120) con = 1;
        } else {
            // Halving folds the pop-up down within a few steps while the player is near, for
            // example 6.5, 3, 1, 0.
            image_index = std::floor(image_index / 2);
            if (gap > 120) {
                image_index = 0;
                con = 0;
            }
        }
    }
    scr_depth_alt(*this);
    if (p && global.interact == interact::free && !eng::exists<obj_fadeout>() && eng::instances_overlap(*this, *p)) start_battle();
}

void obj_overworld_clikkit::start_battle() {
    // Set before the marker is made, because the marker is given this sprite.
    sprite_index = eng::sprite_find("spr_clikkit_intro");
    image_index = 0;
    obj_marker* m = scr_dark_marker(x, y, sprite_index);
    m->image_speed = 0.45;
    m->image_xscale = image_xscale;
    m->image_yscale = image_yscale;
    marker = m->id;
    if (topsprite >= 0) {
        // Offset and angle match the last pose in draw, so the head piece leaves from where it was
        // drawn.
        auto* f = eng::instance_create<obj_clikkit_topobjflyaway>(x + 42, y + 82);
        f->sprite_index = int(topsprite);
        f->image_xscale = f->image_yscale = 2;
        f->depth = 2;
        f->image_angle = -10;
        flyoff = f->id;
    }
    global.flag[velflags::encounterx] = x;
    global.flag[velflags::encountery] = y;
    global.flag[velflags::encounterflagno] = encounterflag;
    static const double encounters[3] = {51, 88, 101};
    // Out-of-range types are clamped: 0 gives 51, 2 gives 101, and so would 5.
    scr_battle(encounters[size_t(std::clamp(int(encountertype), 0, 2))], 0, m->id, eng::noone, eng::noone);
    instance_destroy();
}

void obj_overworld_clikkit::end_step() {
    static eng::TypeInfo* solids[2] = {&obj_solidblock::static_type(), eng::type_find("obj_solidenemy")};
    for (eng::TypeInfo* t : solids) {
        if (!t || !eng::place_meeting(*this, x, y, *t)) continue;
        // Undoes x alone, then y alone, then both, so a diagonal move into a wall on the right
        // keeps its vertical part and slides along it.
        const double dx = x - xprevious, dy = y - yprevious;
        if (!eng::place_meeting(*this, x - dx, y, *t)) x -= dx;
        else if (!eng::place_meeting(*this, x, y - dy, *t)) y -= dy;
        else x -= dx, y -= dy;
    }
}

void obj_overworld_clikkit::draw() {
    draw_self();
    if (topsprite < 0) return;
    // image_index advances in fractions, so it is floored before choosing how high the head piece
    // sits.
    const double f = std::floor(image_index);
    if (f <= 1) eng::draw_sprite_ext(int(topsprite), 0, x + 42, y + 106, 2, 2, 0, eng::c_white, image_alpha);
    else if (f == 2) eng::draw_sprite_ext(int(topsprite), 0, x + 42, y + 84, 2, 2, -5, eng::c_white, image_alpha);
    else eng::draw_sprite_ext(int(topsprite), 0, x + 42, y + 82, 2, 2, -10, eng::c_white, image_alpha);
}

void obj_clikkit_topobjflyaway::step() {
    // The rise is multiplied, so yspeed must start nonzero. From full alpha the piece fades below
    // 0.05 and is destroyed on the 14th step.
    yspeed *= 1.1;
    y -= yspeed;
    image_alpha *= 0.8;
    if (image_alpha < 0.05) instance_destroy();
}
