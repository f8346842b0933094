/*
 * Supplies three attack patterns to the shared bullet controller, together with the spawners and
 * bullets they put on the field. Each pattern is registered under a number and works from the
 * controller's own counters: `btimer` gates the next spawn, `init` marks one-time set-up, and
 * `made` and `special` carry progress between calls. Spawners and bullets get their damage, target
 * and difficulty after their create() has run, so work that depends on those values waits for the
 * first step. From then on each object follows its own timers, and the spear bullets also borrow a
 * path owned by the blast that fired them.
 */
#include "game/bosses/rival/rival_attacks.h"

#include <cmath>

#include "engine/base/color.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/path.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/battle_common.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ulwickb_tornado) {}
VEL_REGISTER(obj_ulwickb_spearblaster) {}
VEL_REGISTER(obj_ulwickb_spearblast) {}
VEL_REGISTER(obj_ulwickb_spearblast_bullet) {}
VEL_REGISTER(obj_ulwickb_spearblast_mini) {}
VEL_REGISTER(obj_ulwickb_spearblast_trail) {}
VEL_REGISTER(obj_ulwickb_chirashistorm) {}
VEL_REGISTER(obj_ulwickb_chirashibullet) {}

namespace {

using Ctl = obj_dbulletcontroller;

// The box's centre, or the view's (320, 170) where the box stands when there is none.
void box_centre(double& cx, double& cy) {
    if (const obj_growtangle* b = eng::find<obj_growtangle>(0)) {
        cx = b->x;
        cy = b->y;
    } else {
        cx = camerax() + 320;
        cy = cameray() + 170;
    }
}

// Guards the extras used when at most one monster is left: spear paths bent through the heart and
// grey later paper sets.
bool rival_alone() { return scr_monsterpop() <= 1; }

// The cast is unchecked and holds because the same B names the type to create. The result can be
// null, so callers test it before setting fields.
template <class B>
B* made_by(Ctl& c, double x, double y) {
    return static_cast<B*>(scr_bullet_create(c, x, y, B::static_type()));
}

// ---- "Tornado" -----------------------------------------------------------------------------

void tornado_pattern(Ctl& c) {  // 8
    // Runs once, since init moves on to 2. Setting special to 1 asks for an extra opening ring
    // ahead of the regular one.
    if (c.difficulty == 1 && c.init == 1) {
        c.special = 1;
        global.turntimer = 200;
        c.init = 2;
    }
    if (c.btimer <= 45 * c.ratio) return;
    const double pattern = eng::irandom(1);
    double cx, cy;
    box_centre(cx, cy);
    if (c.difficulty == 0) {
        const double height = c.maxy - c.miny;
        // Spaces four rows over the box. With a height of 150 the step is 36, giving rows 22, 58,
        // 94 and 130 below the top, or the same counted up from the bottom.
        const double yshift = height / 3 - 14;
        const bool down = eng::irandom(1) == 0;
        // Negative timers hold a tornado back until they count up to 0. The first row releases the
        // four one after another, the second releases them in two pairs.
        const double delays[2][4] = {{-10, -20, -30, -40}, {-10, -20, -10, -20}};
        for (int i = 0; i < 4; ++i) {
            const double ty = down ? c.miny + 22 + yshift * i : c.maxy - 22 - yshift * i;
            auto* t = made_by<obj_ulwickb_tornado>(c, c.maxx + 30, ty);
            if (!t) continue;
            t->set_direction(180);
            t->maxSpeed = 6;
            t->grazepoints = 5;
            t->timer = delays[int(pattern)][i];
            // Each later tornado starts further below zero alpha, so it takes longer to fade into
            // view.
            t->image_alpha = -0.1 * i;
            t->flipTimer = i - 4;
        }
    } else if (c.difficulty == 1) {
        const double start = eng::irandom(360);
        const double spin = eng::choose(-1.0, 1.0);
        // Eight tornadoes stand 45 degrees apart and head inwards. They share one spin so the ring
        // turns as a whole, while the odd ones set off 15 steps after the even ones.
        for (int i = 0; i < 8; ++i) {
            const double a = start + 45 * i;
            auto* t = made_by<obj_ulwickb_tornado>(c, cx + eng::lengthdir_x(240, a), cy + eng::lengthdir_y(240, a));
            if (!t) continue;
            t->set_direction(a + 180);
            t->maxSpeed = 6;
            t->grazepoints = 5;
            // Matches the spawn radius, so the travel limit is reached about when the tornado
            // arrives at the centre.
            t->maxdistance = 240;
            t->middespawn = 1;
            t->spindir = spin;
            t->timer = i % 2 == 0 ? -10 : -25;
            t->image_alpha = -0.1 * i;
            t->flipTimer = i - 4;
            if (c.special == 1) t->firstwave = 1;
        }
    } else {
        return;
    }
    // Leaves btimer as it is after the opening ring, so the next call passes the wait at once and
    // spawns the regular ring, this time without firstwave.
    if (c.special == 1) {
        c.special = 0;
        return;
    }
    // The paired pattern leaves fewer held-back steps, so its next wave gets a head start of 10 on
    // the timer.
    c.btimer = c.difficulty == 0 && pattern == 1 ? 10 : 0;
}

// ---- "SpearBlast" --------------------------------------------------------------------------

void spearblast_pattern(Ctl& c) {  // 9
    if (c.init == 1) {
        c.init = 2;
        // The jumping figure stands in for the enemy, who is hidden here and shown again by the
        // figure's destroy(). Both look him up through the same creator slot.
        auto* b = eng::world().create<obj_ulwickb_spearblaster>(c.x - 18, c.y - 114);
        b->creator = c.creator;
        if (eng::Instance* e = monster_in_slot(int(c.creator))) e->visible = false;
        c.special = eng::irandom(1);
    }
    if (c.made >= 6) return;
    const double every = (c.difficulty >= 1 ? 50 : 30) * c.ratio;
    if (c.btimer <= every) return;
    auto* s = eng::world().create<obj_ulwickb_spearblast>(c.x + 24, c.y + 30);
    s->grazepoints = 2;
    s->childgraze = 1;
    s->timepoints = 0.5;
    s->damage = c.damage;
    s->target = c.target;
    s->pathLifetime = 2;
    s->special = c.difficulty;
    // At difficulty 2 every blast asks to aim. Otherwise the coin flip in special picks the even
    // or the odd blasts, so three of a full six ask for it.
    s->aim_at_player = c.difficulty == 2 || std::fmod(c.made, 2) == c.special;
    // Later waits start from 10, not 0: at a ratio of 1 and a limit of 50, only the last 40 have
    // to pass.
    c.btimer = 10;
    c.made += 1;
}

// ---- "Chirashi" ----------------------------------------------------------------------------

void chirashi_pattern(Ctl& c) {  // 10
    if (c.init == 1) {
        c.init = 2;
        // Difficulty 0 becomes either 0 or -1, which are the two aiming rules of the sheets below.
        if (c.difficulty == 0) c.difficulty = eng::choose(-1.0, 0.0);
    }
    const double maxmake = c.difficulty == 1 ? 3 : 2;
    if (c.made >= maxmake || c.btimer < 50 * c.ratio) return;
    auto* s = eng::world().create<obj_ulwickb_chirashistorm>(c.x + 46, c.y + 40);
    s->target = c.target;
    s->damage = c.damage;
    s->difficulty = c.difficulty;
    s->grazepoints = 4;
    if (c.made >= 1 && rival_alone()) s->first_set = false;
    c.made += 1;
    c.btimer = 0;
    // Swaps 0 and -1 (-1 - 0 = -1, -1 - -1 = 0), so the two storms use one aiming rule each, in
    // random order. Difficulty 1 keeps its own rule for all three storms.
    if (c.difficulty < 1) c.difficulty = -1 - c.difficulty;
}

// The value is never read. Its initialiser runs for the side effect of binding the pattern numbers
// during static initialisation.
[[maybe_unused]] const bool registered = [] {
    register_pattern(8, &tornado_pattern);
    register_pattern(9, &spearblast_pattern);
    register_pattern(10, &chirashi_pattern);
    return true;
}();

}  // namespace

// ---- the tornado ---------------------------------------------------------------------------

void obj_ulwickb_tornado::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_ulwickb_tornado");
    destroyonhit = 0;
    grazepoints = 1;
    image_alpha = 0;
    image_speed = 0;
    if (!eng::exists<obj_heart>()) instance_destroy();
}

// Sets the speed before the step's movement. Normal speed follows a cosine between 0 and 7 that
// repeats about every 63 steps, so a tornado surges and nearly stops in turn; a ring tornado runs
// at half speed for its first 110 of travel.
void obj_ulwickb_tornado::begin_step() {
    if (firstwave == 1) {
        // Adds fifty steps of the halved speed curve into a single step of about 104, which puts
        // the opening ring roughly 136 from the centre instead of 240. The next step sets the
        // speed back to 0 and hands over to the normal curve.
        double sum = 0;
        for (int i = 0; i < 50; ++i) sum += 1.75 * (1 - std::cos(i / 10.0));
        set_speed(sum);
        firstwave = 2;
    } else if (firstwave == 2) {
        set_speed(0);
        firstwave = -1;
    } else if (timer >= 0) {
        double v = 3.5 * (1 - std::cos(timer / 10));
        if (middespawn == 1 && traveldistance < 110) v /= 2;
        set_speed(v);
    }
    traveldistance += speed();
    timer += 1;
}

void obj_ulwickb_tornado::step() {
    if (!init) {
        init = true;
        start_angle = std::fmod(direction() + 180, 360) + 15;
    }
    if (middespawn == 1) {
        if (traveldistance >= maxdistance) {
            instance_destroy();
            return;
        }
        double cx, cy;
        box_centre(cx, cy);
        const double d = eng::point_distance(cx, cy, x, y);
        // Only the distance comes from the movement; the angle is rebuilt from it. At 240 out the
        // first term adds about 52 degrees, at 103 it adds 22.5, and the timer term turns the same
        // way, so the path winds into a spiral.
        const double th = start_angle + d / 103 * spindir * 22.5 - spindir * timer / 3;
        x = cx + eng::lengthdir_x(d, th);
        y = cy + eng::lengthdir_y(d, th);
        set_direction(eng::point_direction(x, y, cx, cy));
        return;
    }
    const double vx = camerax(), vy = cameray();
    if (x < vx - 80 || x > vx + 760 || y < vy - 80 || y > vy + 580) instance_destroy();
}

void obj_ulwickb_tornado::draw() {
    // No fading while firstwave is 1 or 2, which keeps the opening jump out of sight. A regular
    // ring tornado stays at a faint 0.25 until timer 50, then rises to full by 65.
    if (init && image_alpha < 1 && (firstwave == 0 || firstwave == -1)) {
        if (middespawn == 1 && firstwave == 0) {
            const double goal = timer <= 50 ? 0.25 : std::min(1.0, 0.25 + 0.75 * (timer - 50) / 15);
            image_alpha += std::clamp(goal - image_alpha, -0.1, 0.1);
        } else {
            image_alpha += 0.1;
        }
    }
    eng::draw_sprite_ext(sprite_index, 0, x, y, flipTimer < 0 ? -1 : 1, 1, 0, image_blend, image_alpha);
    // Runs from -4 to 3 and wraps, so the sprite is mirrored for four draws and plain for four.
    flipTimer += 1;
    if (flipTimer >= 4) flipTimer -= 8;
}

// ---- the spear blast -----------------------------------------------------------------------

void obj_ulwickb_spearblaster::create() {
    sprite_index = spr(scr_sideb_get_phase() > 0 ? "spr_ulwickb_jump_serious" : "spr_ulwickb_jump");
    image_index = 1;
    image_xscale = image_yscale = 2;
}

void obj_ulwickb_spearblaster::step() {
    if (loop) return;
    const double f = image_index;
    // Comparing the previous frame with the current one plays each sound once as its mark is
    // crossed. At speed 0.5, going from 3.5 to 4 triggers the jump sound and going from 4 to 4.5
    // does not.
    const double was = f - image_speed;
    if (was <= 3.5 && f > 3.5) bt::sound("snd_jump");
    if (was <= 9.5 && f > 9.5) {
        bt::sound_x("snd_dust", 0.5, 0.6);
        bt::sound_x("snd_dust", 0.5, 0.8);
    }
    if (was <= 14.5 && f > 14.5) bt::sound("snd_perfect_hit");
}

// Swaps the jump for its looping sprite once. Setting loop also silences step(), so the sounds do
// not repeat with the loop.
void obj_ulwickb_spearblaster::animation_end() {
    if (loop) return;
    loop = true;
    sprite_index = spr(scr_sideb_get_phase() > 0 ? "spr_ulwickb_jump_loop_serious" : "spr_ulwickb_jump_loop");
    image_index = 0;
}

void obj_ulwickb_spearblaster::destroy() {
    if (eng::Instance* e = monster_in_slot(int(creator))) e->visible = true;
}

void obj_ulwickb_spearblast::create() { bt::sound("snd_spear_launch"); }

// Lays the route that draw() shows as a warning line and the bullets then follow. It runs on the
// first step because aim_at_player is set only after create().
void obj_ulwickb_spearblast::build_path() {
    mypath = eng::path_add();
    const int p = int(mypath);
    eng::path_set_kind(p, true);
    eng::path_set_precision(p, 4);
    eng::path_set_closed(p, false);
    double cx, cy;
    box_centre(cx, cy);
    eng::path_add_point(p, x, y, 100);
    eng::path_add_point(p, x - 30, y, 100);
    const obj_heart* h = eng::find<obj_heart>(0);
    const bool aim = aim_at_player && rival_alone() && h;
    const double hx = h ? h->x + 10 : 0, hy = h ? h->y + 10 : 0;
    bool sloped = false;
    double slope = 0;
    for (int i = 1; i <= 4; ++i) {
        const double px = x - 150 * i;
        // The allowed height widens with distance, from 80 either side of the centre at the first
        // point to 320 at the fourth.
        double py = cy + eng::random_range(-80 * i, 80 * i);
        if (aim) {
            const double dx = std::abs(hx - px);
            if (sloped) {
                // Continues the line from the previous point through the heart. If that point was
                // 100 to the right and 40 above, the slope is 0.4, and this one, 50 to the left,
                // lands 20 below. The clamp can pull it off that line.
                py = std::clamp(hy + slope * dx, cy - 80 * i, cy + 80 * i);
                sloped = false;
            } else if (px - hx <= 150 && dx > 0) {
                // A point straight above or below the heart gives no slope: it stays random.
                slope = (hy - py) / dx;
                sloped = true;
            }
        }
        eng::path_add_point(p, px, py, 100);
    }
}

// Grows and fades the warning line, and fires once progressLoop passes 3. After the last shot it
// only returns, so the path stays in place for spears still flying along it.
void obj_ulwickb_spearblast::step() {
    if (!init) {
        init = true;
        build_path();
    }
    if (firedShots >= bulletCount) return;
    progressLoop += progressLoop < pathLifetime ? 0.1 : fadeSpeed;
    if (progressLoop > 3) fire();
}

void obj_ulwickb_spearblast::fire() {
    if (timer < shootSpeed) {
        timer += 1;
        return;
    }
    timer = 0;
    const int p = int(mypath);
    if (firedShots == 0) {
        auto* t = eng::world().create<obj_ulwickb_spearblast_trail>(x - 21, y);
        t->image_angle = 180;
        t->depth -= 2;
        t->damage = damage;
        t->target = target;
    }
    auto* b = eng::world().create<obj_ulwickb_spearblast_bullet>(x, y);
    b->damage = damage;
    b->target = target;
    b->grazepoints = grazepoints;
    b->timepoints = timepoints;
    b->childgraze = childgraze;
    b->bulletPath = mypath;
    // Faces the spear towards a point 2% along the path, since it has not moved yet and end_step()
    // has no movement to take an angle from.
    b->set_direction(eng::point_direction(x, y, eng::path_get_x(p, 0.02), eng::path_get_y(p, 0.02)));
    b->image_angle = b->direction();
    // Only the second spear sheds small ones, and difficulty sets how many at a time.
    if (firedShots == 1 && special >= 1) b->spawnchild = special;
    firedShots += 1;
}

// The line grows to full length by progressLoop 1, turns red at its far end by 2, and fades out by
// 3, just as firing starts.
void obj_ulwickb_spearblast::draw() {
    if (firedShots >= bulletCount || !init || progressLoop > pathLifetime + 1) return;
    const int p = int(mypath);
    const double reach = std::min(progressLoop, 1.0);
    const double tip = progressLoop <= 1 ? 0 : progressLoop <= 2 ? progressLoop - 1 : 1;
    const double alpha = progressLoop < 2 ? 1 : 3 - progressLoop;
    const int segments = int(std::floor(reach * 80));
    // Counts from the far end back to the start, reddening by 0.05 per segment. While the line
    // grows its tip is white, and it is fully red from 20 segments behind.
    double blend = tip;
    for (int k = segments; k >= 1; --k) {
        const double a = (k - 1) / 80.0, b = k / 80.0;
        const eng::Color col = eng::merge_colour(eng::c_white, eng::make_color_rgb(255, 0, 0), std::clamp(blend, 0.0, 1.0));
        eng::draw_set_alpha(alpha);
        eng::draw_line_width_colour(eng::path_get_x(p, a), eng::path_get_y(p, a), eng::path_get_x(p, b),
                                    eng::path_get_y(p, b), 2, col, col);
        blend += 0.05;
    }
    eng::draw_set_alpha(1);
}

// The blast owns the path and frees it here. Resetting mypath to -1 makes a second call harmless,
// as room_end() also comes through here.
void obj_ulwickb_spearblast::destroy() {
    if (mypath >= 0 && eng::path_exists(int(mypath))) eng::path_delete(int(mypath));
    mypath = -1;
}

void obj_ulwickb_spearblast::room_end() { destroy(); }

void obj_ulwickb_spearblast_bullet::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_ulwickb_spear");
    image_speed = 0;
    childOffset = eng::choose(90.0, -90.0);
    if (!eng::exists<obj_heart>()) instance_destroy();
}

void obj_ulwickb_spearblast_bullet::step() {
    if (init == 0) {
        init = 1;
        bt::sound_restart("snd_spear_crack");
        timer = 2;
        if (bulletPath >= 0 && eng::path_exists(int(bulletPath))) eng::path_start(*this, int(bulletPath), 21, 0, false);
    }
    if (spawnchild >= 1) {
        // Small spears come out every second step. Since the side flips after each one, a count of
        // 1 alternates sides, and a count of 2 sends one to each side every time.
        timer -= 1;
        if (timer <= 0) {
            for (int k = 0; k < int(spawnchild); ++k) {
                auto* m = static_cast<obj_ulwickb_spearblast_mini*>(
                    scr_childbullet(*this, x, y, obj_ulwickb_spearblast_mini::static_type(), this));
                if (!m) continue;
                const double dir = image_angle + childOffset;
                m->grazepoints = childgraze;
                m->set_direction(dir);
                if (spawnchild == 2) {
                    m->x = m->x + eng::lengthdir_x(3, dir);
                    m->y = m->y + eng::lengthdir_y(3, dir);
                }
                m->image_angle = dir;
                m->updateimageangle = 1;
                childOffset = -childOffset;
            }
            timer = 2;
        }
    }
}

void obj_ulwickb_spearblast_bullet::end_step() {
    // The path moves the spear, so its angle is taken from the last movement. A spear that did not
    // move keeps its angle, which the small spears also build on.
    if (x != xprevious || y != yprevious) image_angle = eng::point_direction(xprevious, yprevious, x, y);
}

void obj_ulwickb_spearblast_bullet::destroy() { eng::path_end(*this); }

void obj_ulwickb_spearblast_mini::create() {
    obj_regularbullet::create();
    sprite_index = spr("spr_ulwickb_spear_mini");
    image_xscale = image_yscale = 0.5;
    image_speed = 0;
    depth += 1;
}

void obj_ulwickb_spearblast_mini::step() {
    obj_regularbullet::step();
    // The base step may have destroyed this bullet, so nothing more may be done with it in that
    // case.
    if (!is_alive()) return;
    age += 1;
    if (age == 30) {
        // Negative friction adds speed, so after 30 steps the small spear restarts at 0.5 and
        // keeps accelerating by 0.4 a step.
        set_speed(0.5);
        friction = -0.4;
    }
    const auto top = gt_miny(), bottom = gt_maxy();
    if (speed() > 1 && ((top && y < *top - 40) || (bottom && y > *bottom + 40))) {
        image_alpha -= 0.1;
        if (image_alpha <= 0) instance_destroy();
    }
}

void obj_ulwickb_spearblast_trail::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_ulwickb_spear_flash");
    image_speed = 1;
}

// ---- the paper storm -----------------------------------------------------------------------

void obj_ulwickb_chirashistorm::create() {
    visible = false;
    image_alpha = 0;
    double cx, cy;
    box_centre(cx, cy);
    originx = cx + 80;
    originy = cy - 140;
}

// Deals twelve sheets once, in a slanted grid of three rows by four above and to the right of the
// box centre.
void obj_ulwickb_chirashistorm::step() {
    if (init != 0) return;
    init = 1;
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 4; ++ix) {
            auto* b = eng::world().create<obj_ulwickb_chirashibullet>(x, y);
            b->damage = damage;
            b->target = target;
            b->___myrememberx = originx + 40 * ix + 20 * iy + eng::irandom(35);
            b->___myremembery = originy + 40 * iy + eng::irandom(35);
            // Adds 5 for the lower left sheet up to 30 for the upper right one, so the launches
            // sweep across the grid.
            b->fireoffset += (ix + 3 - iy) * 5;
            b->difficulty = difficulty;
            b->grazepoints = grazepoints;
            const double d = eng::angle_difference(135, eng::point_direction(x, y, b->___myrememberx, b->___myremembery));
            // Turns the throw direction into a delay: a sheet heading for 35 degrees gets 10, one
            // heading for 135 gets 0. The throws therefore fan out instead of leaving together.
            b->timer = std::round(d / 10);
            if (!first_set) {
                b->grey = true;
                b->image_blend = eng::make_color_rgb(128, 128, 128);
            }
        }
}

void obj_ulwickb_chirashibullet::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_ulwickb_chirashi");
    image_speed = 0;
    active = 0;
    visible = false;
    // Keeps the throwing point. The storm overwrites the remembered position with the sheet's
    // place in the grid, and phase 1 moves between the two.
    startx = ___myrememberx = x;
    starty = ___myremembery = y;
    rotationSpeed = eng::irandom_range(5, 30);
    rotationDir = eng::choose(-1.0, 1.0);
    fireoffset = eng::irandom(5);
}

// Phases: 0 waits, 1 flies to the grid, 2 and 3 slow the spin, 4 turns to the target and 5 flies.
// The sheet becomes active only at launch.
void obj_ulwickb_chirashibullet::step() {
    if (phase >= 2 && grey && color_timer < 1) {
        color_timer = std::min(1.0, color_timer + 0.1);
        image_blend = eng::merge_colour(eng::make_color_rgb(128, 128, 128), eng::c_white, color_timer);
    }
    if (phase == 0) {
        if (delay >= timer) {
            visible = true;
            image_alpha = 1;
            phase = 1;
        } else {
            delay += 1;
        }
        return;
    }
    if (phase == 1) {
        // Eases out: a third of the way through the count the sheet has covered about 56% of the
        // distance, and at 15 it lands exactly on its place.
        const double v = lerpPoint / 15;
        x = startx + (___myrememberx - startx) * v * (2 - v);
        y = starty + (___myremembery - starty) * v * (2 - v);
        image_angle = image_angle + rotationSpeed * rotationDir;
        if (++lerpPoint > 15) phase = 2;
        return;
    }
    // The target is worked out anew on each step of phase 2 and then left alone, so a sheet aimed
    // at the heart no longer follows it during phases 3 and 4.
    if (phase == 2) {
        double hx = x, hy = y;
        if (const obj_heart* h = eng::find<obj_heart>(0)) hx = h->x + 10, hy = h->y + 10;
        double cx = camerax() + 320, cy = cameray() + 170;
        if (const obj_growtangle* g = eng::find<obj_growtangle>(0)) cx = g->x, cy = g->y;
        if (difficulty == 1) {
            targetAngle = 205 - 0.75 * (targetAngle - 205) + eng::random_range(-10, 10);
        } else if (difficulty == 0) {
            targetAngle = eng::point_direction(x, y, hx, hy) + eng::random_range(-10, 10);
        } else {
            const double b = eng::point_direction(x, y, cx, cy);
            // Mirrors the direction to the box centre about 210 degrees and stretches it slightly:
            // 230 becomes 188.
            targetAngle = 210 - 1.1 * (b - 210);
        }
    }
    if (phase == 2 || phase == 3) {
        timer += 1;
        if (rotationSpeed > 2) rotationSpeed -= 1;
        image_angle = image_angle + rotationSpeed * rotationDir;
        // The timer still holds the throw delay when phase 2 begins, so a sheet thrown 10 steps
        // late hangs 10 steps less and the grid falls back into rhythm. Phase 3 starts from 0 and
        // lasts the full count.
        if (timer >= 6 + fireoffset / 2) {
            timer = 0;
            phase += 1;
            const double d = eng::angle_difference(targetAngle, image_angle);
            rotationDir = d == 0 ? 1 : (d > 0 ? 1 : -1);
        }
        return;
    }
    if (phase == 4) {
        const double d = eng::angle_difference(targetAngle, image_angle);
        // At 40 degrees a step, the seven or more steps of this phase cover any turn, so the exact
        // angle set at launch causes no visible jump.
        image_angle = image_angle + std::clamp(d, -40.0, 40.0);
        timer += 1;
        if (timer >= 4 + fireoffset / 2) {
            set_direction(targetAngle);
            image_angle = targetAngle;
            active = 1;
            // Gravity pulls along the target direction against a starting speed of -2, so the
            // sheet backs off for up to about four steps before it shoots forward and keeps
            // gaining speed.
            gravity = eng::random_range(0.5, 0.7);
            gravity_direction = targetAngle;
            set_speed(-2);
            phase = 5;
        }
        return;
    }
    if (phase == 5) {
        // Faster sheets show later frames, one per 2 of speed, held within the sprite's range.
        image_index = std::clamp(std::floor(speed() / 2), 0.0, double(std::max(0, image_number() - 1)));
        // A launched paper that has left the screen is gone, as every flying bullet is.
        const double vx = camerax(), vy = cameray();
        if (x < vx - 80 || x > vx + 720 || y < vy - 80 || y > vy + 560) instance_destroy();
    }
}
