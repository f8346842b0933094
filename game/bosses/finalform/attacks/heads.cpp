/*
 * Sends waves of heads across the view and runs the heads, their bullets and a separate beam. The
 * spawner's step counts through a wave: count 1 picks a row, counts 5 to 20 spawn heads for it,
 * and the reset remembers it for the next pick. Each head then works from alarms that change its
 * picture, fire one aimed bullet and, for some, set a new course. A shot arrives through shot_hit,
 * which notes its id for user_event to judge. The beam's size and drawing follow firecon.
 */
#include "game/bosses/finalform/attacks/heads.h"

#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/path.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/battle/battle_common.h"
#include "game/battle/heal.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_jneo_guymaker) {}
VEL_REGISTER(obj_jneo_lilguy) {}
VEL_REGISTER(obj_jneo_lilguy_bullet) {}
VEL_REGISTER(obj_jneo_biglaser) {}

// ---- the spawner ----

void obj_jneo_guymaker::create() {
    // The later tests win: a heart attack in progress turns types 1 to 4 into 5, but difficulty 6
    // or 7 overrides that too. The heart must exist before the spawner is created for type 5 to
    // apply.
    const double d = ffa::difficulty();
    type = d == 0 ? 1 : d == 1 ? 2 : d == 2 ? 3 : 4;
    if (exists_named("obj_jneo_heartattack")) type = 5;
    if (d == 6) type = 6;
    if (d == 7) type = 7;
    timer = 0;
}

void obj_jneo_guymaker::alarm_event(int n) {
    if (n == 0) instance_destroy();
}

void obj_jneo_guymaker::choose_row() {
    const double vy = ffa::vy();
    switch (int(type)) {
    case 1: row = eng::irandom(1); break;
    case 2: {
        // Indexed by the last lane, so no lane comes twice running: after lane 1 the choice is 0
        // or 2. Here prevrowy is a lane number from 0 to 2, not a y. Lane 2 gives vy + 210 - 92 =
        // vy + 118.
        static const int other[3][2] = {{1, 2}, {0, 2}, {0, 1}};
        const int lane = other[int(prevrowy)][eng::irandom(1)];
        prevrowy = lane;
        rowy = vy + 210 - 46 * lane;
        row = 2;
        break;
    }
    case 3:
    case 4: {
        rowy = vy + 210 - 40 * eng::irandom(1);
        static const int any[4] = {0, 1, 3, 6};
        row = prevrow == 3 ? eng::irandom(1) : any[eng::irandom(3)];
        if (firstspawn == 0 && row == 3) row = eng::irandom(1);
        firstspawn = 1;
        break;
    }
    case 5: {
        rowy = vy + 210 - 40 * eng::irandom(2);
        // Row 2 is listed twice and so has 2 chances in 6. It cannot follow itself, and after row
        // 3 neither 3 nor 6 can come.
        static const int any[6] = {0, 1, 2, 2, 3, 6}, after2[4] = {0, 1, 3, 6}, after3[3] = {0, 1, 2};
        if (prevrow == 2) row = after2[eng::irandom(3)];
        else if (prevrow == 3) row = after3[eng::irandom(2)];
        else row = any[eng::irandom(5)];
        break;
    }
    case 6: row = 6; break;
    default: row = 7; break;
    }
}

int path_jneo_head_path1() {
    static int made = -1;
    if (made >= 0 && eng::path_exists(made)) return made;
    // Relative to the head's start just right of the view: it swoops down into the box, climbs
    // back over the heart's lane and leaves past the left edge, where the path's end removes it.
    static const double pts[][2] = {{0, 0}, {-110, 90}, {-230, 150}, {-340, 60}, {-450, 10}, {-560, 120}, {-700, 170}};
    made = eng::path_add();
    for (const auto& pt : pts) eng::path_add_point(made, pt[0], pt[1]);
    eng::path_set_kind(made, true);
    eng::path_set_closed(made, false);
    return made;
}

namespace {
// Sets the clock shared by spawned heads: picture at 32 steps, shot at 40, course change at 44,
// the last having no effect unless changedirection is 1. create leaves a head indestructible, so
// the flag is raised here.
obj_jneo_lilguy* head_at(double x, double y) {
    auto* h = eng::world().create<obj_jneo_lilguy>(x, y);
    h->destroyable = 1;
    h->alarm[0] = 44;
    h->alarm[1] = 40;
    h->alarm[2] = 32;
    return h;
}
}  // namespace

void obj_jneo_guymaker::spawn() {
    const double vx = ffa::vx(), vy = ffa::vy();
    if (row <= 2) {
        const double y0 = row == 1 ? vy + 40 : row == 2 ? (type >= 2 && type <= 5 ? rowy : vy + 160) : vy + 280;
        obj_jneo_lilguy* h = head_at(vx + 700, y0);
        h->set_hspeed(row == 2 ? -21 : -18);
        h->set_vspeed(row == 0 ? -2 : row == 1 ? 2 : 0);
        // Negative friction adds 0.1 a step while gravity pulls 0.5 to the right, a net loss of
        // about 0.4. A head starting at 18 therefore halts after some 45 steps, soon after its
        // shot, and leaves to the right.
        h->friction = -0.1;
        h->gravity = 0.5;
        h->gravity_direction = 0;
        if (row == 2 && type == 2) {
            // These heads brake instead of turning back: at alarm 0 the speed is 21 - 36 * 0.5 =
            // 3. They then carry on left from 4, gaining 0.2 a step, and fire 4 steps later.
            h->gravity = 0;
            h->friction = 0.5;
            h->alarm[0] = 36;
            h->changedirection = 1;
            h->altdirection = 180;
            h->altspeed = 4;
            h->altfriction = -0.2;
            h->altgravity = 0;
        }
    } else if (row == 3) {
        // Three pairs a wave, not four. Losing 0.8 a step from 18, both heads of a pair turn after
        // about 22 steps near vy + 160 and go back.
        if (timer == 20) return;
        obj_jneo_lilguy* a = head_at(vx + 300, vy - 40);
        a->set_vspeed(18);
        a->gravity = 0.8;
        a->gravity_direction = 90;
        obj_jneo_lilguy* b = head_at(vx + 300, vy + 360);
        b->set_vspeed(-18);
        b->gravity = 0.8;
        b->gravity_direction = 270;
    } else if (row == 6) {
        // One batch serves the whole wave. Upper heads at 410 and 480 interleave with lower ones
        // at 445 and 515, and the upper ones fire 10 steps earlier.
        if (timer != 5) return;
        for (int k = 0; k < 2; ++k) {
            obj_jneo_lilguy* a = head_at(vx + 410 + 70 * k, vy - 20);
            a->set_vspeed(15);
            a->gravity = 0.53;
            a->gravity_direction = 90;
            a->alarm[1] = 30;
            obj_jneo_lilguy* b = head_at(vx + 445 + 70 * k, vy + 380);
            b->set_vspeed(-15);
            b->gravity = 0.53;
            b->gravity_direction = 270;
            b->alarm[1] = 40;
        }
    } else {
        if (timer == 20) return;
        obj_jneo_lilguy* h = head_at(vx + 630, vy + 100);
        eng::path_start(*h, path_jneo_head_path1(), 11, 0, false);
    }
}

void obj_jneo_guymaker::step() {
    timer += 1;
    if (timer == 1) choose_row();
    if (timer == 5 || timer == 10 || timer == 15 || timer == 20) spawn();
    // The row is saved only when the wave ends, so choose_row compares against the wave before.
    if (timer >= (type == 2 ? 41 : 50)) {
        timer = 0;
        prevrow = row;
    }
}

// ---- a head ----

void obj_jneo_lilguy::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_lilguy");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    grazepoints = 2;
    destroyable = 0;
}

void obj_jneo_lilguy::step() {
    siner += 1;
    const double vx = ffa::vx(), vy = ffa::vy();
    if (cutscene == 0 && (x >= vx + 1000 || x <= vx - 200 || y >= vy + 600 || y <= vy - 200)) {
        instance_destroy();
        return;
    }
    set_direction(direction() + angle_speed);
    if (angleadjust == 1) image_angle = direction();
    if (destroyable == 1) image_blend = ffa::shootable_blend(siner);
    if (loop == 1) {
        // Wrapping keeps the overshoot: with limits 90 and 240, a head at 85 reappears at 235.
        if (y < loopy1) y = loopy2 - (loopy1 - y);
        if (y > loopy2) y = loopy1 + (y - loopy2);
    }
    y += falsevspeed;
    if (bighitbox == 1)
        eng::with<obj_yheart_shot>([&](obj_yheart_shot& s) {
            // The head's own is_alive is asked again for each shot, because an earlier shot in
            // this loop may have destroyed it.
            if (is_alive() && s.x >= bbox_left() && s.x <= bbox_right() && s.y >= bbox_top() && s.y <= bbox_bottom())
                shot_hit(s);
        });
}

void obj_jneo_lilguy::alarm_event(int n) {
    if (n == 2) {
        image_index = 1;
    } else if (n == 1) {
        if (obj_heart* h = ffa::heart()) {
            auto* b = eng::world().create<obj_jneo_lilguy_bullet>(x, y + 12);
            b->depth = depth - 1;
            b->damage = damage;
            b->target = target;
            b->motion_set(eng::point_direction(x, y + 12, h->x + 8, h->y + 8), bulletspeed);
        }
        image_index = 2;
        image_speed = 0.25;
    } else if (n == 0 && changedirection == 1) {
        set_direction(altdirection);
        gravity = altgravity;
        friction = altfriction;
        set_speed(altspeed);
    }
}

void obj_jneo_lilguy::animation_end() {
    if (cutscene == 0) {
        image_speed = 0;
        image_index = image_number() - 1;
    }
}

void obj_jneo_lilguy::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive()) return;
    // Must be set before user_event, which gets no shot argument and finds it by this id. The
    // tension is paid before that verdict, so a shot that merely bounces earns it too.
    hitshot = s.id;
    scr_tensionheal(ffa::difficulty() == 3 ? 1 : 1.3);
    user_event(0);
}

void obj_jneo_lilguy::user_event(int n) {
    if (n != 0) {
        obj_jneo_bulletparent::user_event(n);
        return;
    }
    auto* s = eng::get<obj_yheart_shot>(int(hitshot));
    if (!s || destroyable != 1) return;
    if (bighead == 1 && !ffa::is_big(*s)) {
        snd_play_name_x("snd_bump", 0.8, 0.7 + eng::random(0.1));
        s->x -= s->hspeed();
        s->friction = 0;
        s->set_hspeed(-8);
        s->set_vspeed((eng::irandom(1) ? 8 : 10) * (eng::irandom(1) ? 1 : -1));
        scr_doom(*s, 90);
        return;
    }
    // A big shot is not spent here, so it can fly on into further heads.
    if (!ffa::is_big(*s)) ffa::spend(*s);
    ffa::cut_sound();
    ffa::cut_away(*this, true);
    instance_destroy();
}

// ---- its bullet ----

void obj_jneo_lilguy_bullet::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_bullet0");
    image_xscale = image_yscale = 2;
}

void obj_jneo_lilguy_bullet::step() {
    image_angle += 36;
    if (ffa_outside_room(*this)) instance_destroy();
}

// ---- the arm laser ----

void obj_jneo_biglaser::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_biglaser");
    grazepoints = 10;
    grazed = 1;
    destroyonhit = 0;
    active = 0;
    image_xscale = 2;
    image_yscale = 0.001;
    image_speed = 0;
}

void obj_jneo_biglaser::begin_step() {
    // The beam's shape goes with its state, before the heart looks for what touches it: only a
    // firing beam hurts.
    if (firecon == 0) {
        active = 0;
        image_yscale = 0.001;
    } else if (firecon == 1) {
        active = 1;
        // Opens from 0.001 to 0.5 in five steps, then the two branches alternate between 0.45 and
        // 0.5, so the beam flickers while it fires.
        if (image_yscale < 0.5) image_yscale = std::min(0.5, image_yscale + 0.1);
        else image_yscale -= 0.05;
    } else {
        active = 0;
        // Closes fast to 0.01, then by 0.0025 a step, leaving a thin line for about four steps.
        // The max stops the fast stage from skipping that ending.
        if (image_yscale > 0.01) image_yscale = std::max(0.01, image_yscale - 0.1);
        else image_yscale -= 0.0025;
        if (image_yscale <= 0) instance_destroy();
    }
}

void obj_jneo_biglaser::draw() {
    // Drawing also advances the charge: siner, effecttimer and orbsize move once per call, so a
    // second draw in one step would speed it up.
    siner += 1;
    if (firecon == 0) {
        if (effecttimer <= 42 && std::fmod(effecttimer, 6) == 0) {
            const int n = _type == 1 ? 3 : 6;
            const double step = _type == 1 ? 120 : 60;
            for (int k = 0; k < n; ++k)
                if (eng::Instance* o = ffa::make_cached("obj_fyxel_power_up_orb", x, y)) {
                    // One orb per sector: with a step of 120, the second leaves between 120 and
                    // 240 degrees.
                    o->set_direction(eng::random(step) + step * k);
                    o->set_var("lifetime", eng::Value(16.0));
                    o->depth = depth + 1;
                    o->image_blend = image_blend;
                }
        }
        effecttimer += 1;
        // Grows by 1 for 50 draws, then loses 4 a draw and is gone after 13. The radius is half of
        // this, so about 25 at its peak.
        orbsize = effecttimer > 50 ? std::max(0.0, orbsize - 4) : orbsize + 1;
        eng::draw_set_colour(eng::c_white);
        eng::draw_circle(x, y, std::max(2.0, orbsize / 2 + 2 * std::sin(siner / 2)), false);
        return;
    }
    eng::draw_set_colour(eng::c_white);
    eng::draw_circle(x, y, std::max(0.0, image_yscale * 100), false);
    if (firecon == 1 || image_yscale > 0) draw_self();
}
