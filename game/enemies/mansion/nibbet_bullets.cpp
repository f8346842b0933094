/*
 * Runs the mouse's two bullet patterns: critters that dash out of holes around the battle box, and
 * a cursor that retraces the heart's path and leaves short-lived bullets behind. The holes object
 * opens, then releases critters one at a time, and each critter shows its eyes before it can move
 * or hurt. These two count their opening time in draw(), with end_step() doing the same count when
 * drawing is off, so the timing must advance in only one of them per step. The cursor owns the
 * recorded positions, which the player trail only reads.
 */
#include "game/enemies/mansion/nibbet_bullets.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/enemies/mansion/nibbetwheel.h"
#include "game/state/globals.h"
#include "game/util/draw_text.h"
#include "game/util/names.h"

VEL_REGISTER(obj_nibbet_holes) {}
VEL_REGISTER(obj_nibbet_critter) {}
VEL_REGISTER(obj_nibbet_cursor_follow) {}
VEL_REGISTER(obj_nibbet_cursor_trail) {}
VEL_REGISTER(obj_player_trail) {}

namespace {

struct Box {
    // Used as the box when no growtangle exists, so the patterns still have a centre and a size.
    double x = 320, y = 170, w = 150, h = 150;
};
Box box() {
    Box b;
    if (obj_growtangle* t = eng::find<obj_growtangle>()) b = {t->x, t->y, t->sprite_width(), t->sprite_height()};
    return b;
}

}  // namespace

namespace nibbet {

// Holes 0 to 3 lie on the top and bottom edges, 4 to 7 on the left and right, and side picks which
// of the two. Hole 5 with side 1 is at 100, -18 and faces 180, so its critter runs left into the
// box.
void hole(int h, double side, double& dx, double& dy, double& dir) {
    static const double along[] = {-54, -18, 18, 54};
    if (h < 4) {
        dx = along[h];
        dy = 100 * side;
        dir = side < 0 ? 270 : 90;
    } else {
        dx = 100 * side;
        dy = along[h - 4];
        dir = side < 0 ? 0 : 180;
    }
}

}  // namespace nibbet

// ---- holes --------------------------------------------------------------------------------

void obj_nibbet_holes::create() {
    sprite_index = spr("spr_nibbet_holes");
    depth += 9;
}

void obj_nibbet_holes::draw() { open(true); }

void obj_nibbet_holes::end_step() {
    // Without drawing, draw() does not do the count, so it is done here with nothing painted.
    if (drawing_off()) open(false);
}

// The four holes of every edge, each a small sprite, drawn at `scale` of their distance.
void draw_holes(const eng::Instance& h, double scale) {
    for (int k = 0; k < 8; ++k)
        for (double side : {-1.0, 1.0}) {
            double dx = 0, dy = 0, dir = 0;
            nibbet::hole(k, side, dx, dy, dir);
            eng::draw_sprite_ext(h.sprite_index, 0, h.x + dx * scale, h.y + dy * scale, scale, scale, 0, eng::c_white,
                                 1);
        }
}

void obj_nibbet_holes::open(bool paint) {
    if (preptimer > 0) {
        preptimer -= 1;
        // The count has already gone down, so the holes grow from 0.76 at 4 left to full size at
        // 0.
        if (paint) draw_holes(*this, 0.7 + 0.3 * (5 - preptimer) / 5);
        if (preptimer == 0) {
            // The dark insides are part of each hole's picture here; the object stays for
            // whatever counts on it.
            auto* inside = eng::world().create<obj_bulletparent>(x, y);
            inside->sprite_index = spr("spr_nibbet_holes_inside");
            inside->visible = false;
            inside->depth += 3;
        }
        return;
    }
    if (paint) draw_holes(*this, 1);
}

void obj_nibbet_holes::step() {
    if (preptimer > 0) return;
    // Runs once, as -1 matches neither test. The holes were drawn further back while opening and
    // now come forward.
    if (preptimer == 0) {
        depth -= 11;
        preptimer = -1;
    }
    if (timer <= 0 && nibbetqueue > 0) {
        nibbetqueue -= 1;
        int h = eng::irandom(7);
        auto busy = [&](int k) {
            const double at = nibbethole[size_t(k)];
            // A hole stores the turn timer at its last use and is free again when the timer has
            // dropped by 50: used at 120, it is busy until 70. Zero means not used yet. Both sides
            // share one entry.
            return at > 0 && at - 50 < global.turntimer;
        };
        int tries = 0;
        while (busy(h)) {
            // The limit keeps the search from running on when most holes are busy. After nine busy
            // picks the step ends with the queue entry spent and the delay unchanged.
            if (++tries >= 9) return;
            h = eng::irandom(7);
        }
        nibbethole[size_t(h)] = global.turntimer;
        timer += 10;
        const double side = eng::irandom(1) == 0 ? -1 : 1;
        double dx = 0, dy = 0, dir = 0;
        nibbet::hole(h, side, dx, dy, dir);
        // The queue, the hole and the delay are already updated here, so the rhythm stays the same
        // with no critter made.
        if (dontcreatemouse == 1) return;
        auto* c = static_cast<obj_nibbet_critter*>(
            scr_childbullet(*this, x + dx, y + dy, obj_nibbet_critter::static_type()));
        if (!c || !c->is_alive()) return;
        c->motion_set(dir, 6);
        c->image_angle = dir;
        c->grazepoints = grazepoints;
        if (bignibbet > 0) {
            c->big = true;
            c->sprite_index = spr("spr_nibbet_critter_stuck");
            // Longer than the count of 20 that eyes() waits for, so a big critter starts to move
            // before this alarm stops it.
            c->alarm[0] = 22;
            bignibbet -= 1;
        }
        return;
    }
    if (timer > 0) timer -= 1;
}

// ---- critter ------------------------------------------------------------------------------

void obj_nibbet_critter::create() {
    obj_regularbullet::create();
    // Harmless while only the eyes show; eyes() turns it on when the critter sets off.
    active = 0;
    destroyonhit = 0;
    sprite_index = spr("spr_nibbet_critter");
}

void obj_nibbet_critter::step() {
    if (init == 0) {
        init = 1;
        // The spawner sets the speed after creation, so it can only be stored and held back from
        // the first step on.
        initialspeed = speed();
        set_speed(0);
        depth -= 2;
        stuck = big;
        return;
    }
    if (init == 1) return;
    if (init == 2) {
        depth += 2;
        init = 3;
    }
    if (big && alarm[0] <= 0) {
        // A big critter gets going again by 0.75 per step: 0.75, 1.5, then 2.25, where it passes 2
        // and changes to its running picture.
        set_speed(std::min(initialspeed, speed() + 0.75));
        if (stuck && speed() > 2) {
            sprite_index = spr("spr_nibbet_critter_big");
            stuck = false;
        }
    }
    obj_regularbullet::step();
    if (!is_alive()) return;
    const Box b = box();
    // The margin is 50 past each edge. With a 150 wide box at 320 the limits are 195 and 445,
    // which leaves room for the holes at 100 from the centre.
    if (x < b.x - (b.w / 2 + 50) || x > b.x + (b.w / 2 + 50) || y < b.y - (b.h / 2 + 50) || y > b.y + (b.h / 2 + 50))
        instance_destroy();
}

void obj_nibbet_critter::alarm_event(int n) {
    // The first alarm halts a moving critter and starts an 8 step struggle. The second finds it at
    // speed 0 and does nothing, which lets step() speed it up.
    if (n != 0 || speed() <= 0) return;
    set_speed(0);
    sprite_index = spr("spr_nibbet_critter_stuck");
    alarm[0] = 8;
}

void obj_nibbet_critter::end_step() {
    if (drawing_off()) eyes(false);
}

void obj_nibbet_critter::draw() { eyes(true); }

void obj_nibbet_critter::eyes(bool paint) {
    if (init < 2) {
        const double e = eyetimer;
        // Counts 0 and 1 show frame 1, up to 15 frame 2, 16 and 17 frame 3, and the rest frame 0.
        const double f = e <= 1 ? 1 : e <= 15 ? 2 : e <= 17 ? 3 : 0;
        if (paint) eng::draw_sprite_ext(spr("spr_nibbet_eyes"), f, x, y, 1, 1, direction(), eng::c_white, 1);
        eyetimer += 1;
        if (eyetimer >= 20) {
            active = 1;
            init = 2;
            set_speed(initialspeed);
        }
        return;
    }
    // All that follows is appearance, so it can be skipped when nothing is painted.
    if (!paint) return;
    const Box b = box();
    const double dir = direction();
    if (big && !stuck && sprite_index != spr("spr_nibbet_critter_stuck")) {
        const bool past = (dir == 0 && x > b.x + 60) || (dir == 90 && y < b.y - 60) || (dir == 180 && x < b.x - 60) ||
                          (dir == 270 && y > b.y + 60);
        if (past) sprite_index = spr("spr_nibbet_critter_stuck");
    }
    double shake = 0;
    if (alarm[0] > 0 && speed() == 0) {
        const int a = alarm[0];
        // As the alarm runs from 8 to 1 the offsets are 0, 2, 1, 2, 0, -2, -1, -2, applied across
        // the direction of travel.
        shake = a % 4 == 0 ? 0 : a % 4 == 2 ? 1 : 2;
        if (a < 4) shake = -shake;
        shake *= eng::sign(dir - 135);
    }
    const bool horizontal = dir == 0 || dir == 180;
    const double dx = horizontal ? 0 : shake, dy = horizontal ? shake : 0;
    const bool centre = std::fabs(x - b.x) <= 50 && std::fabs(y - b.y) <= 50;
    // Away from the middle, drawing is limited to the box area; begin and end must depend on the
    // same condition.
    if (!centre) scr_draw_in_box_ext_begin(26, 26);
    eng::draw_sprite_ext(sprite_index, image_index, x + dx, y + dy, image_xscale, image_yscale, image_angle,
                         image_blend, image_alpha);
    if (!centre) scr_draw_in_box_end();
}

// ---- cursor and its trail -------------------------------------------------------------------

void obj_nibbet_cursor_follow::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_nibbet_cursor");
    destroyonhit = 0;
    damage = 6;
    grazepoints = 1;
    if (eng::Instance* w = eng::find<obj_nibbetwheel_enemy>()) {
        followindexmax = 25;
        entrytime = 35;
        grazepoints = 3;
        damage = global.monsterat[size_t(std::clamp(eng::to_int(w->field("myself").num()), 0, 2))] * 5;
    }
    double hx = x, hy = y;
    if (obj_heart* h = eng::find<obj_heart>()) hx = h->x, hy = h->y;
    // Fills the whole record with one valid place, so entries not yet written do not send the
    // cursor to 0, 0.
    heartposx.fill(hx);
    heartposy.fill(hy);
    const Box b = box();
    maxx = b.x + b.w / 1.3;
    maxy = b.y + b.h / 1.3;
    x = maxx;
    y = maxy;
    depth -= 3;
}

void obj_nibbet_cursor_follow::end_step() {
    followindex += 1;
    if (followindex > followindexmax) followindex = 0;
    // The entry is read before it is overwritten below, so it holds the heart's place from one
    // full round ago. With a highest index of 25 that is 26 steps.
    const size_t i = size_t(followindex);
    timer += 1;
    if (timer <= entrytime) {
        const double t = timer / entrytime;
        // Starts and ends gently: a quarter of the time covers 0.125 of the way, half covers 0.5
        // and three quarters 0.875.
        const double e = t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        x = maxx + (heartposx[i] - maxx) * e;
        y = maxy + (heartposy[i] - maxy) * e;
    } else {
        x = heartposx[i];
        y = heartposy[i];
    }
    if (obj_heart* h = eng::find<obj_heart>()) heartposx[i] = h->x, heartposy[i] = h->y;
    auto* t = static_cast<obj_nibbet_cursor_trail*>(
        scr_childbullet(*this, x, y, obj_nibbet_cursor_trail::static_type()));
    if (t && t->is_alive()) {
        // Replaces the defaults from the trail's create(), so its bullets hit as hard as the
        // cursor they came from.
        t->image_blend = image_blend;
        t->damage = damage;
        t->target = target;
        t->sprite_index = sprite_index;
    }
}

void obj_nibbet_cursor_follow::draw() {
    // Trail pieces are painted here, before the cursor, so that it lies on top of them.
    eng::with<obj_nibbet_cursor_trail>([&](obj_nibbet_cursor_trail& t) {
        eng::draw_sprite_ext(sprite_index, 0, t.x, t.y, 1, 1, image_angle, t.image_blend, 1);
    });
    draw_self();
}

void obj_nibbet_cursor_trail::create() {
    scr_bullet_init(*this);
    lifetime = 6;
    damage = 5;
    destroyonhit = 0;
    grazepoints = 0;
    timepoints = 0;
    sprite_index = spr("spr_nibbet_cursor");
}

void obj_nibbet_cursor_trail::step() {
    lifetime -= 1;
    depth += 1;
    // A lifetime of 6 ends on the seventh step, when it falls to -1.
    if (lifetime < 0) instance_destroy();
}

void obj_player_trail::create() { depth += 4; }

void obj_player_trail::draw() {
    const auto* c = eng::find<obj_nibbet_cursor_follow>();
    if (!c) return;
    eng::draw_set_colour(8421504);
    // The highest index is included, so the count is one more. The entries are in ring order,
    // which does not matter for separate dots.
    const int n = eng::to_int(c->followindexmax) + 1;
    for (int k = 0; k < n; ++k) {
        const double px = c->heartposx[size_t(k)] + 10, py = c->heartposy[size_t(k)] + 10;
        eng::draw_rectangle(px - 2, py - 2, px + 1, py + 1, false);
    }
    // The draw colour is shared state, so it is set back for whatever draws next.
    eng::draw_set_colour(eng::c_white);
}
