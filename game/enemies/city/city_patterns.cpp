// The city enemies' patterns of the shared pattern controller: birds, pop-up ads, invader
// fleets, needles, vaccines, the car chase and the double wire enemy's snake lasers. They are
// handed to the controller before main runs.
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/bullets/wire_lasers.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/sound.h"
#include "game/enemies/city/city_bullets.h"
#include "game/enemies/city/clikkit.h"
#include "game/enemies/city/zipcoil.h"
#include "game/state/globals.h"

namespace {

using Ctl = obj_dbulletcontroller;

double cx(const Ctl& c) { return (c.minx + c.maxx) / 2; }
double cy(const Ctl& c) { return (c.miny + c.maxy) / 2; }

// A bullet gets its damage and target from the controller, so this has to follow its creation;
// only the graze value differs from pattern to pattern.
template <class B>
void arm(B& b, const Ctl& c, double graze) {
    b.damage = c.damage;
    b.target = c.target;
    b.grazepoints = graze;
}

void birds(Ctl& c) {  // 11
    if (c.init == 1) {
        // A second controller starts at a random point of its wait, so two bird enemies need not
        // fire together.
        if (c.sameattacker == 1) {
            c.btimer = eng::irandom(int(20 * c.ratio));
            c.made = eng::irandom(1);
        }
        c.init = 2;
    }
    // Two bird enemies that are also slowed, at ratio 1, wait (15 + 5) * 1 = 20 ticks each.
    const double every = ((c.sameattack <= 1 ? 12 : 15) + (c.special == 1 ? 5 : 0)) * c.ratio;
    if (c.btimer < every) return;
    c.btimer = 0;
    const double a = eng::random(360), r = eng::random_range(140, 180);
    auto* b = eng::world().create<obj_clikkit_bird>(cx(c) + eng::lengthdir_x(r, a), cy(c) + eng::lengthdir_y(r, a));
    arm(*b, c, 4);
    // The bird's first step takes this speed as its top speed and then starts from rest, so it has
    // to be set here, before that step.
    b->set_speed(c.special == 1 ? 3 : 5);
    if (c.special == 1) {
        b->slow = 0.6;
        b->image_speed = 0.6;
    }
    // made flips between 0 and 1, so every other bird aims near the heart and the rest near the
    // box's centre. Kind 2 also lets the aim stray by up to ten degrees.
    if (c.made == 1) b->targetplayer = c.special == 1 ? 2 : 1;
    c.made = c.made == 1 ? 0 : 1;
}

void popups(Ctl& c) {  // 12
    // The first controller alone makes the pointer, the hidden heart and the ads, however many
    // enemies chose this pattern.
    if (c.sameattacker != 0) return;
    if (c.init == 1) {
        eng::world().create<obj_clikkit_mouse>(0, 0);
        auto* h = eng::world().create<obj_hiddenheart>(0, 0);
        h->depth -= 20;
        c.init = 2;
    }
    const bool two = c.sameattack == 2;
    const double every = (two ? 15 : 20) + (c.special == 1 ? 5 : 0);
    if (c.btimer < every) return;
    c.btimer = 0;
    const double limit = two ? 5 : 3;
    // made climbs to the limit and stays there. With a limit of 3, the first three ads close
    // nothing; from the fourth on, each new ad sends one that is not yet closing to state 2. The
    // older ads also move one depth back, which keeps the newest in front.
    bool closed = c.made < limit;
    eng::with<obj_clikkit_ad>([&](obj_clikkit_ad& a) {
        a.depth += 1;
        if (!closed && a.state != 2) {
            a.state = 2;
            closed = true;
        }
    });
    auto* ad = eng::world().create<obj_clikkit_ad>(cx(c) + 2 * eng::irandom(60) - 60, cy(c) + 2 * eng::irandom(60) - 60);
    ad->depth -= 15;
    if (c.special == 1) {
        ad->slow = true;
        ad->scalespeed = 0.75;
    }
    c.made = std::min(limit, c.made + 1);
}

void invader(Ctl& c) {  // 13
    if (c.sameattacker == 1) {
        // The second controller builds no rows. It waits until fleets exist and then gives them
        // its target, once.
        if (c.made == 0 && eng::exists<obj_poba_invaderfleet>()) {
            eng::with<obj_poba_invaderfleet>([&](obj_poba_invaderfleet& f) { f.targetB = c.target; });
            c.made = 1;
        }
        return;
    }
    if (c.sameattacker != 0 || c.made != 0) return;
    c.made = 1;
    const double n = scr_monsterpop(), k = c.sameattack;
    double yoffset = n != k ? 25 : 5;
    const bool cars = scr_monsterattacknamecount("CarChase") > 0 || scr_monsterattackidcount(16) > 0;
    const int rows = n == 1 ? 2 : 3;
    const int early = eng::irandom(2);
    double sign = eng::irandom(1) == 0 ? -1 : 1;
    for (int i = 0; i < rows; ++i) {
        // A lone attacker's row starts 70 to the side it moves away from, so its first steps lead
        // towards the centre. The sign flips after each row, so neighbouring rows move in opposite
        // directions.
        const double fx = cx(c) - (k == 1 ? 70 * sign : 0);
        auto* f = eng::world().create<obj_poba_invaderfleet>(fx, c.miny - yoffset);
        f->lborder = c.minx + 10;
        f->rborder = c.maxx - 10;
        f->fleetsize = k;
        f->fleetspeed = n;
        f->grazepoints = 5;
        f->caralert = cars ? 1 : 0;
        f->movedirection = 8 * sign;
        f->damage = c.damage;
        f->target = c.target;
        if (i == early) f->shottimer = k == n ? 15 : 5;
        // k equal to n means that all the enemies use this pattern: the shots grow big and graze
        // for less.
        if (k == n) {
            f->bigshot = true;
            f->grazepoints = 4;
        }
        yoffset += n == 1 ? 40 : 20;
        sign = -sign;
    }
}

void viruses(Ctl& c) {  // 14
    const bool alone = scr_monsterpop() <= 1;
    if (c.btimer < (c.ratio == 1 ? 6 : 10 * c.ratio)) return;
    c.btimer = 0;
    double ny = eng::random_range(c.miny, c.maxy);
    if (alone) {
        // After the first needle, every fifth to tenth comes at the heart's height.
        c.special -= 1;
        // special counts needles here. The test for 0 has to come before the redraw below, which
        // would otherwise replace the 0 before it was seen.
        if (c.special == 0)
            if (obj_heart* h = eng::find<obj_heart>()) ny = h->y + 10;
        if (c.special <= 0) c.special = eng::irandom_range(5, 10);
    }
    const bool from_right = c.sameattacker == 0;
    const double nx = from_right ? c.maxx + eng::random(140) + 40 : c.minx - 40 - eng::random(140);
    auto* n = eng::world().create<obj_poba_needle>(nx, ny);
    if (!n->is_alive()) return;
    n->motion_set(from_right ? 180 : 0, 1);
    // Negative friction adds speed: from 1, a lone virus's needle reaches about 5 after 20 steps.
    // Vaccines of a first attacker enter from the left and needles of a first attacker from the
    // right, so the two meet head on.
    n->friction = alone ? -0.2 : -0.15;
    arm(*n, c, 5);
}

void vaccine(Ctl& c) {  // 15
    // init lets the ratio shrink once. Without it the wait would be cut by a quarter on every
    // call.
    if (c.init == 1) {
        if (c.sameattack == scr_monsterpop() || scr_monsterattacknamecount("Viruses") == 1 ||
            scr_monsterattackidcount(14) == 1)
            c.ratio *= 0.75;
        c.init = 2;
    }
    if (c.btimer < 10 * c.ratio) return;
    c.btimer = 0;
    const bool from_left = c.sameattacker == 0;
    const double vx = from_left ? c.minx - 40 - eng::random(140) : c.maxx + 40 + eng::random(140);
    auto* v = eng::world().create<obj_ufozzle_vaccine>(vx, c.miny + eng::random(c.maxy - c.miny));
    if (!v->is_alive()) return;
    v->motion_set(from_left ? 0 : 180, scr_monsterpop() <= 1 ? 7 : 5);
    arm(*v, c, 4);
}

void carchase(Ctl& c) {  // 16
    // The street is shared. The controller that finds none makes it and goes to init 2; a later
    // one joins it with init 3.
    obj_ufozzle_street* st = eng::find<obj_ufozzle_street>();
    if (c.init == 1) {
        if (!st) {
            st = eng::world().create<obj_ufozzle_street>(cx(c), cy(c));
            st->depth += 2;
            st->boxLeft = c.minx;
            st->boxTop = c.miny;
            st->driveSpeed = 6;
            c.init = 2;
        } else {
            c.btimer = 0;
            c.init = 3;
        }
        if (c.special != 0) st->hitcheck = c.special;
        c.carside = eng::irandom(1) == 0 ? -1 : 1;
        if (c.sameattack > 1) {
            // Attackers 0 and 1 get sides -1 and 1. Each then waits 40 ticks, and the head start
            // of 20 puts their cacti half a wait apart.
            c.side = 2 * c.sameattacker - 1;
            if (c.sameattacker == 1) c.btimer = 20;
        } else {
            c.side = eng::irandom(1) == 0 ? -1 : 1;
        }
        // Starting at 1 makes the first cactus bring a car along; after that a car comes with
        // every second cactus.
        c.made = 1;
    }
    if (!st || c.btimer < 20 * c.sameattack) return;
    c.btimer = 0;
    auto* cac = eng::world().create<obj_ufozzle_cactus>(cx(c) + (40 + eng::random(20)) * c.side, c.miny - 30);
    cac->motion_set(270, 6);
    arm(*cac, c, 4);
    cac->destroyonhit = 0;
    if (c.sameattack <= 1) c.side = -c.side;
    c.made += 1;
    if (c.made != 2) return;
    c.made = 0;
    const bool two = c.sameattack == 2;
    const double offset = c.init == 2 ? 15 : 10 + eng::irandom(10);
    c.init = 3;
    st->lastside = c.carside;
    double side = st->anti_cheese == 2 ? st->lastside : (eng::irandom(1) == 0 ? -1 : 1);
    auto lane_speed = [&](double s) -> double& { return s > 0 ? st->lastRightCarSpeed : st->lastLeftCarSpeed; };
    // With two attackers, a car that would follow one of speed 2 on the same side changes sides.
    if (two && side == st->lastside && lane_speed(side) == 2) side = -side;
    if (side == st->lastside) lane_speed(-side) = 99;
    auto* car = eng::world().create<obj_ufozzle_policecar>(cx(c) + offset * side, c.maxy + 26);
    if (!car->is_alive()) return;
    double spd = 2 + eng::irandom(2);
    const double switch_speed = two ? 3 : 2;
    // anti_cheese makes a pair of cars: at 1 a slow one leaves, at 2 a car of speed 4 follows on
    // the same side, and then -2 ends it.
    if (st->anti_cheese == 1) spd = two ? 3 : 2;
    else if ((two || scr_monsterpop() <= 1) &&
             (st->anti_cheese == 2 || (side == st->lastside && lane_speed(side) == switch_speed)))
        spd = 4;
    if (st->anti_cheese == 1) st->anti_cheese = 2;
    else if (st->anti_cheese == 2) st->anti_cheese = -2;
    car->motion_set(90, spd);
    lane_speed(side) = spd;
    arm(*car, c, 4);
    car->destroyonhit = 0;
    c.carside = side;
}

void snake_lasers(Ctl& c) {  // 34
    if (c.btimer < 14 * (c.difficulty + 1)) return;
    c.btimer = 0;
    // After side 1 any side may follow. From 0 the next is 0 or 1, and from 2 it is 2 or 0, since
    // (2 + 1) mod 3 is 0.
    if (c.made == 0 || c.side == 1) c.side = eng::irandom(2);
    else c.side = std::fmod(c.side + eng::irandom(1), 3);
    c.made = 1;
    static const double sound = snd_find("snd_zipzipcoil_laser");  // found once: no name copied a wave
    snd_play_x(sound, 1, 1.2);
    auto* l = eng::world().create<obj_zipzipcoil_laserbullet>(c.x, c.y);
    l->attackdirection = c.side;
    arm(*l, c, 4);
}

[[maybe_unused]] const bool handed_in = [] {
    // The number is what an enemy writes into the controller's type: Clikkit's turn() picks 11 for
    // birds or 12 for ads.
    register_pattern(11, &birds);
    register_pattern(12, &popups);
    register_pattern(13, &invader);
    register_pattern(14, &viruses);
    register_pattern(15, &vaccine);
    register_pattern(16, &carchase);
    register_pattern(34, &snake_lasers);
    return true;
}();

}  // namespace
