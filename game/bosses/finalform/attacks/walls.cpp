/*
 * Sends walls of mail, crew and bombs in from the right. The controller fills a timetable when it
 * is created, then builds one wall at a time, each after its own delay. Pieces of a wall are
 * separate objects joined only by wallnumber: the top piece writes the wall's speed into the
 * controller's array, and the others read it from there. Shots are handled piece by piece, except
 * that a red crew piece takes its whole wall with it and a bomb blasts a cross.
 */
#include "game/bosses/finalform/attacks/walls.h"

#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/yheart.h"
#include "game/core/sound.h"
#include "game/overworld/camera.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_jneo_wall_controller_new) {}
VEL_REGISTER(obj_jneo_wallbullet_new) {}
VEL_REGISTER(obj_jneo_rotatingwall_bomb) {}
VEL_REGISTER(obj_robrillo_bomb_hitbox) {}

namespace {
obj_jneo_wall_controller_new* walls() { return eng::find<obj_jneo_wall_controller_new>(); }
double wall_speed(double n) {
    obj_jneo_wall_controller_new* w = walls();
    // Gives 0 without a controller or for a number outside the 35 slots, so a bomb then stands
    // still.
    return w && n >= 0 && n < 35 ? w->wallspeed[size_t(n)] : 0;
}
}  // namespace

// ---- the timetable ----

void obj_jneo_wall_controller_new::scr_jneo_wall_create(int k1, int k2, int k3, int k4, int k5, double delay,
                                                         double type) {
    const size_t n = size_t(wallsetupcount);
    // Rows beyond the table's size are dropped silently. The longest list below has 26 rows.
    if (n >= kinds_.size()) return;
    kinds_[n] = {k1, k2, k3, k4, k5};
    wallcreatetimer[n] = delay;
    walltype[n] = type;
    wallsetupcount += 1;
}

void obj_jneo_wall_controller_new::create() {
    visible = true;
    depth = 10;
    difficulty = ffa::difficulty();
    // Defaults go in before the timetable, which overwrites them from row 0 on. Unused rows stay
    // walls of five gaps.
    wallcreatetimer.fill(30);
    wallspeed.fill(-7);
    walltype.fill(0);
    for (auto& r : kinds_) r = {1, 1, 1, 1, 1};
    track1_x = ffa::vx();
    track2_x = ffa::vx() + 320;
    track3_x = ffa::vx() + 640;
    build_timetable();
}

// Kinds: 0 is mail, 1 a gap, 2 crew, 3 a bomb and 4 red crew. A delay counts from the wall before
// it. Each list ends in a row with delay 9999, which keeps the unused default rows from being
// reached.
void obj_jneo_wall_controller_new::build_timetable() {
    using Row = std::array<int, 6>;  // five kinds and the delay
    auto rows = [this](std::initializer_list<Row> list, double type) {
        for (const Row& r : list) scr_jneo_wall_create(r[0], r[1], r[2], r[3], r[4], r[5], type);
    };
    const int d = int(difficulty);
    if (d == 0) {
        const int a = eng::irandom(2), b = eng::irandom(2);
        if (a == 0) rows({{0, 0, 0, 2, 0, 1}, {0, 2, 3, 0, 0, 30}, {0, 3, 0, 2, 0, 30}}, 1);
        if (a == 1) rows({{0, 2, 0, 3, 0, 1}, {0, 3, 0, 2, 0, 30}, {0, 2, 0, 3, 0, 30}}, 1);
        if (a == 2) rows({{0, 0, 0, 0, 2, 1}, {0, 3, 2, 0, 0, 30}, {0, 2, 3, 0, 0, 30}}, 1);
        // Four walls packed 6 steps apart form a block: the first has two gaps, and the later ones
        // fill those lanes with crew to be shot through.
        if (b == 0) rows({{0, 1, 1, 0, 0, 40}, {0, 2, 2, 0, 0, 6}, {0, 2, 2, 0, 0, 6}, {0, 2, 2, 0, 0, 6}}, 1);
        if (b == 1) rows({{0, 0, 0, 1, 1, 40}, {0, 0, 0, 2, 2, 6}, {0, 0, 0, 2, 2, 6}, {0, 0, 0, 2, 2, 6}}, 1);
        if (b == 2) rows({{0, 0, 1, 1, 0, 40}, {0, 0, 2, 1, 0, 6}, {0, 0, 2, 2, 0, 6}, {0, 0, 2, 2, 0, 6}}, 1);
        if (b == 0) rows({{0, 0, 0, 0, 2, 30}, {0, 2, 0, 0, 0, 30}, {0, 3, 0, 2, 0, 30}}, 1);
        if (b == 1) rows({{0, 2, 0, 0, 0, 30}, {0, 0, 0, 2, 0, 30}, {0, 2, 0, 3, 0, 30}}, 1);
        if (b == 2) rows({{2, 0, 0, 0, 0, 30}, {0, 0, 2, 0, 0, 30}, {0, 2, 3, 0, 0, 30}}, 1);
        rows({{0, 1, 1, 0, 0, 40}, {0, 2, 2, 0, 0, 6}, {0, 2, 2, 0, 0, 6}, {0, 2, 2, 0, 0, 6}}, 1);
        rows({{1, 1, 1, 1, 1, 9999}}, 1);
    } else if (d == 1) {
        auto group_a = [&](int pick, int first) {
            if (pick == 0) rows({{3, 0, 0, 2, 0, first}, {0, 2, 3, 0, 0, 20}, {0, 3, 0, 2, 0, 20}}, 1);
            if (pick == 1) rows({{0, 2, 0, 3, 0, first}, {0, 3, 0, 2, 0, 20}, {0, 2, 0, 3, 0, 20}}, 1);
            if (pick == 2) rows({{0, 0, 0, 3, 2, first}, {0, 3, 2, 0, 0, 20}, {0, 2, 3, 0, 0, 20}}, 1);
            if (pick == 3) rows({{2, 3, 0, 0, 0, first}, {0, 0, 2, 3, 0, 20}, {0, 0, 3, 2, 0, 20}}, 1);
        };
        group_a(eng::irandom(3), 1);
        const int b = eng::irandom(3);
        // The same pick chooses this group, the packed block and the group after it, so the three
        // match; the first and last groups are drawn on their own.
        group_a(b, 20);
        if (b == 0) rows({{0, 1, 1, 0, 0, 32}, {0, 2, 2, 0, 0, 6}, {0, 2, 2, 0, 0, 6}, {0, 2, 2, 0, 0, 6}}, 1);
        if (b == 1) rows({{0, 0, 0, 1, 1, 32}, {0, 0, 0, 2, 2, 6}, {0, 0, 0, 2, 2, 6}, {0, 0, 0, 2, 2, 6}}, 1);
        if (b == 2) rows({{0, 0, 1, 1, 0, 32}, {0, 0, 2, 2, 0, 6}, {0, 0, 2, 2, 0, 6}, {0, 0, 2, 2, 0, 6}}, 1);
        if (b == 3) rows({{1, 1, 0, 0, 0, 32}, {2, 2, 0, 0, 0, 6}, {2, 2, 0, 0, 0, 6}, {2, 2, 0, 0, 0, 6}}, 1);
        if (b == 0) rows({{0, 0, 0, 0, 2, 20}, {0, 2, 0, 0, 0, 20}, {0, 3, 0, 2, 0, 20}}, 1);
        if (b == 1) rows({{0, 2, 0, 0, 0, 20}, {0, 0, 0, 2, 0, 20}, {0, 2, 0, 3, 0, 20}}, 1);
        if (b == 2) rows({{2, 0, 0, 0, 0, 20}, {0, 2, 0, 0, 0, 20}, {0, 2, 3, 0, 0, 20}}, 1);
        if (b == 3) rows({{0, 0, 0, 2, 0, 20}, {2, 0, 0, 0, 0, 20}, {0, 0, 3, 2, 0, 20}}, 1);
        group_a(eng::irandom(3), 20);
        rows({{1, 1, 1, 1, 1, 9999}}, 1);
    } else if (d == 2 || d == 3) {
        // Repeated entries are the odds: three of eight picks are gaps for difficulty 2, three of
        // seven for 3. The second table has no 4, so difficulty 3 gets no red crew.
        static const int k2[8] = {2, 2, 1, 1, 1, 4, 3, 0}, k3[7] = {2, 2, 1, 1, 1, 3, 0};
        auto pick = [&] { return d == 2 ? k2[eng::irandom(7)] : k3[eng::irandom(6)]; };
        // Three bursts of six walls, 7 steps apart within a burst and 63 between them.
        const int delays[18] = {7, 7, 7, 7, 7, 7, 63, 7, 7, 7, 7, 7, 63, 7, 7, 7, 7, 7};
        for (int delay : delays) {
            // One draw per variable fixes which slot gets which number; calls written as arguments
            // could run in any order.
            const int a = pick(), b = pick(), c = pick(), e = pick(), g = pick();
            scr_jneo_wall_create(a, b, c, e, g, delay, 0);
        }
        rows({{0, 0, 0, 0, 0, 9999}}, 0);
    } else {
        if (eng::irandom(1) == 0) rows({{0, 0, 0, 0, 4, 1}, {1, 0, 0, 0, 0, 7}}, 1);
        else rows({{4, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 7}}, 1);
        const int p = eng::irandom(2);
        if (p == 0) rows({{4, 0, 0, 0, 3, 63}}, 1);
        if (p == 1) rows({{3, 0, 0, 0, 4, 63}}, 1);
        if (p == 2) rows({{0, 3, 4, 0, 0, 63}}, 1);
        rows({{0, 0, 1, 0, 4, 60}, {4, 2, 1, 0, 0, 7},  {0, 2, 3, 1, 0, 7},  {0, 2, 3, 1, 0, 7},  {0, 4, 1, 3, 1, 50},
              {3, 1, 1, 4, 2, 7},  {3, 4, 0, 3, 1, 7},  {2, 1, 0, 1, 2, 7},  {2, 4, 2, 0, 4, 7},  {2, 1, 2, 0, 0, 7},
              {1, 4, 2, 0, 3, 50}, {4, 2, 0, 0, 2, 7},  {0, 2, 1, 1, 1, 7},  {3, 1, 2, 1, 3, 7},  {1, 1, 4, 0, 0, 7},
              {4, 2, 2, 0, 1, 7},  {3, 2, 3, 4, 2, 50}, {2, 2, 1, 2, 4, 7},  {3, 1, 1, 1, 4, 7},  {2, 2, 1, 1, 3, 7},
              {3, 4, 1, 1, 1, 7},  {3, 0, 0, 4, 2, 7},  {0, 0, 0, 0, 0, 9999}},
             0);
    }
}

double obj_jneo_wall_controller_new::profile_speed(double type, double t, double last) {
    // Type 1 rushes in, brakes and speeds up again: -21 at t 0, -5 at t 15, -13 at t 85. After t
    // 89 the last speed is kept.
    if (type == 1) {
        if (t <= 15) return -21 + 16 * t / 15;
        if (t <= 89) return -5 - 8 * (t - 15) / 70;
        return last;
    }
    // Type 0 brakes from about -15 on its first step to a steady -6, which it then keeps.
    if (t <= 8) return -16 + 10 * t / 9;
    if (t <= 149) return -6;
    return last;
}

void obj_jneo_wall_controller_new::step() {
    timer += 1;
    if (global.turntimer < 1) {
        instance_destroy();
        return;
    }
    // The test is for equality, so delays must be whole numbers of at least 1; timer restarts at 0
    // with each wall.
    if (wallcount < 35 && timer == wallcreatetimer[size_t(wallcount)]) {
        build_wall(int(wallcount));
        timer = 0;
        wallcount += 1;
    }
}

void obj_jneo_wall_controller_new::build_wall(int n) {
    const double ex = ffa::vx() + 640, vy = ffa::vy();
    auto piece = [&](int slot, const char* sprite, double xs, double ys, bool breakable) {
        auto* p = eng::world().create<obj_jneo_wallbullet_new>(ex, vy + 68 + 34 * slot);
        p->sprite_index = spr(sprite);
        p->image_xscale = xs;
        p->image_yscale = ys;
        p->destroyable = breakable ? 1 : 0;
        p->wallnumber = n;
        return p;
    };
    obj_jneo_wallbullet_new* top = piece(0, "spr_jneo_bullet_box", 1.25, 1.6, false);
    // Only the top piece advances the wall's speed, so exactly one per wall may have this set, or
    // the others would overwrite it.
    top->wallcontroller = 1;
    top->endpiece = 1;
    for (int s = 1; s <= 5; ++s) {
        // Slots 1 to 5 lie 34 px apart between the two end pieces. Kind 1 matches no branch and
        // leaves the gap.
        const int k = kinds_[size_t(n)][size_t(s - 1)];
        if (k == 0) {
            piece(s, "spr_jneo_mail", 1.2, 1.71, false)->mail = 1;
        } else if (k == 2 || k == 4) {
            obj_jneo_wallbullet_new* c = piece(s, "spr_jneo_crew", 1.2, 1.2, true);
            c->image_speed = 0.5;
            c->image_blend = k == 4 ? eng::c_red : eng::merge_colour(15245824, 16776960, 0.25);
            c->red = k == 4 ? 1 : 0;
        } else if (k == 3) {
            auto* b = eng::world().create<obj_jneo_rotatingwall_bomb>(ex, vy + 70 + 34 * s);
            b->wallnumber = n;
        }
    }
    piece(6, "spr_jneo_bullet_box", 1.25, 1.6, false)->endpiece = 1;
    obj_jneo_wallbullet_new* car = piece(6, "spr_jneo_wall_car", 1.25, 1.6, false);
    car->x = ex - 50;
    car->y = vy + 264;
    car->depth = depth - 1;
    car->endpiece = 1;
}

void obj_jneo_wall_controller_new::draw() {
    const int track = spr("spr_jneo_wall_track");
    const double right = ffa::vx() + 640;
    for (double* t : {&track1_x, &track2_x, &track3_x}) {
        *t += 4;
        // Three tracks 320 px apart wrap by 960 and stay evenly spaced: with the view at 0, one at
        // 644 goes to -316 while the others are at 4 and 324.
        if (*t > right) *t -= 960;
        eng::draw_sprite_ext(track, 0, *t, ffa::vy() + 300, 1, 1, 0, eng::c_white, 1);
    }
}

// ---- a piece ----

void obj_jneo_wallbullet_new::create() {
    obj_jneo_bulletparent::create();
    grazepoints = 2;
    image_speed = 0;
}

void obj_jneo_wallbullet_new::step() {
    if (global.turntimer < 1) {
        instance_destroy();
        return;
    }
    obj_jneo_wall_controller_new* w = walls();
    if (!w) return;
    // Clamped because the number indexes arrays of 35.
    const size_t n = size_t(std::clamp(wallnumber, 0.0, 34.0));
    if (wallcontroller == 1) {
        timer += 1;
        // Written before the move below, so the top piece already uses this step's speed.
        w->wallspeed[n] = obj_jneo_wall_controller_new::profile_speed(w->walltype[n], timer, w->wallspeed[n]);
    }
    x += w->wallspeed[n];
    if (destroyable == 1) {
        // Crew pieces take shots over a wider box than their shape.
        eng::with<obj_yheart_shot>([&](obj_yheart_shot& s) {
            // is_alive() is asked again for each shot because an earlier one in the same loop may
            // have destroyed this piece.
            if (is_alive() && s.is_alive() && s.x >= x - 18 && s.x <= x + 19 && s.y >= y - 22 && s.y <= y + 22)
                take(s, true);
        });
    }
}

void obj_jneo_wallbullet_new::shot_hit(obj_yheart_shot& s) {
    if (!is_alive() || !s.is_alive()) return;
    // Lets a big shot slip past the edge of a mail piece when the slot on that side holds no mail.
    // With mail at y 170, a shot at 155 is 15 off centre and passes, unless another mail piece
    // sits at 136. Within 12 px it is always stopped.
    if (destroyable == 0 && ffa::is_big(s) && endpiece == 0) {
        bool mail_beside = false;
        eng::with<obj_jneo_wallbullet_new>([&](obj_jneo_wallbullet_new& o) {
            if (&o == this || o.wallnumber != wallnumber || o.mail != 1) return;
            if (s.y < y && std::abs(o.y - (y - 34)) < 1) mail_beside = true;
            if (s.y >= y && std::abs(o.y - (y + 34)) < 1) mail_beside = true;
        });
        if (!mail_beside && std::abs(s.y - y) > 12) return;
    }
    take(s, false);
}

void obj_jneo_wallbullet_new::take(obj_yheart_shot& s, bool loud) {
    if (endpiece == 1) return;  // shots pass the wall's ends
    if (destroyable == 0) {
        ffa::spend(s);
        snd_play_name("snd_clikkit_block");
        return;
    }
    // A big shot is not spent, so it can go on through crew in the walls behind.
    if (!ffa::is_big(s)) ffa::spend(s);
    ffa::hit_anim(*this);
    if (red == 1) {
        const double n = wallnumber;
        eng::with<obj_jneo_wallbullet_new>([&](obj_jneo_wallbullet_new& o) {
            // Calls shatter() and not take(), so a second red piece can't set off the wall again.
            // End pieces go too, the speed-setting top one among them; bombs are another type and
            // stay, moving on at the wall's last speed.
            if (&o != this && o.wallnumber == n && o.is_alive()) o.shatter(true);
        });
    }
    shatter(loud);
}

void obj_jneo_wallbullet_new::shatter(bool loud) {
    snd_play_name_x("snd_break2", loud ? 1 : 0.7, eng::random_range(1.1, 1.3));
    ffa::cut_away(*this, !loud || red == 1);
    ffa::hit_anim(*this);
    instance_destroy();
}

// ---- a bomb ----

void obj_jneo_rotatingwall_bomb::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_robrillo_bomb");
    grazepoints = 2;
    image_speed = 0;
    timer = 0;
}

void obj_jneo_rotatingwall_bomb::shot_hit(obj_yheart_shot& s) {
    // timer 0 means riding the wall and anything higher means lit, so later shots neither restart
    // the fuse nor start a second sound.
    if (timer != 0 || !s.is_alive()) return;
    snd_play_name("snd_damage");
    if (!ffa::is_big(s)) ffa::spend(s);
    timer = 1;
    image_speed = 1;
    loopsnd = snd_loop_name("snd_electric_crackle");
}

void obj_jneo_rotatingwall_bomb::step() {
    if (global.turntimer < 1) {
        instance_destroy();
        return;
    }
    if (timer == 0) {
        // Once lit, the bomb no longer gets here: it stays where it was hit while the wall moves
        // on.
        x += wall_speed(wallnumber);
        return;
    }
    timer += 1;
    // The fuse starts at 1, so the blast comes five steps after the hit, and the bomb is gone six
    // steps later.
    if (timer == 6) {
        snd_play_name("snd_badexplosion");
        if (loopsnd >= 0) snd_stop(loopsnd);
        // -1 marks the sound as stopped, so destroy() doesn't stop the same handle again.
        loopsnd = -1;
        sprite_index = spr("spr_robrillo_bomb2");
        image_index = 0;
        scr_shakescreen(*this);
        // One wide, flat band and one tall, narrow one make the cross. Damage and target are
        // copied since each band is an object of its own.
        for (int band = 0; band < 2; ++band) {
            auto* h = eng::world().create<obj_robrillo_bomb_hitbox>(x, y);
            h->image_xscale = band == 0 ? 500 : 0.2;
            h->image_yscale = band == 0 ? 0.5 : 500;
            h->damage = damage;
            h->target = target;
        }
    }
    if (timer >= 12) instance_destroy();
}

void obj_jneo_rotatingwall_bomb::draw() {
    draw_self();
    if (sprite_index != spr("spr_robrillo_bomb2")) return;
    const int seg = spr("spr_robrillo_bomb3");
    for (int i = 1; i <= 23; ++i) {
        // 23 segments at 24 px carry each arm 552 px from the centre. They are only the picture;
        // the two bands do the hitting.
        const double d = 24.0 * i;
        eng::draw_sprite_ext(seg, image_index, x, y - d, image_xscale, image_yscale, 0, eng::c_white, 1);
        eng::draw_sprite_ext(seg, image_index, x, y + d, image_xscale, image_yscale, 0, eng::c_white, 1);
        eng::draw_sprite_ext(seg, image_index, x - d, y, image_xscale, image_yscale, 90, eng::c_white, 1);
        eng::draw_sprite_ext(seg, image_index, x + d, y, image_xscale, image_yscale, 90, eng::c_white, 1);
    }
}

void obj_jneo_rotatingwall_bomb::destroy() {
    // Needed when the turn ends while the fuse is still burning, or the looping crackle would play
    // on.
    if (loopsnd >= 0) snd_stop(loopsnd);
    loopsnd = -1;
}

// ---- a blast band ----

void obj_robrillo_bomb_hitbox::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_hitbox_10px_center");
    destroyonhit = 0;
    grazed = 1;
    depth = -999999;
    timer = 0;
}

void obj_robrillo_bomb_hitbox::step() {
    timer += 1;
    // The bands last three steps, so the blast stops hurting while its picture is still on screen.
    if (timer >= 3) instance_destroy();
}
