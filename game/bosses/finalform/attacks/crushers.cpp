/*
 * Runs the crusher attacks: pairs of jaws on shafts that come in from the right, close, and can be
 * shot apart, along with headless columns, aiming bands and turrets. ffa_crusher_step picks a
 * level from the controller's difficulty and spawns the pieces, and each piece then moves itself
 * in its own step. A crusher's `offset` is how far each jaw stands from its middle and `offsetZuv`
 * is where the jaws come to rest. Shots arrive through shot_hit, which passes damage to take, and
 * once `destroying` is above 0 the crusher only breaks up. Attached pieces are linked by instance
 * id, and tuning values are read from the boss when there is one.
 */
#include "game/bosses/finalform/attacks/crushers.h"

#include <algorithm>
#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/heal.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/finalform.h"
#include "game/bosses/finalform/guards.h"
#include "game/core/sound.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_jneo_crusher) {}
VEL_REGISTER(obj_jneo_crusher_nohead) {}
VEL_REGISTER(obj_crusher_leeway) {}
VEL_REGISTER(obj_crusher_gun) {}

namespace {

constexpr double kBottom = 326;  // the lower shaft reaches down to here

void explosion(double x, double y, double yscale, double depth) {
    auto* fx = eng::world().create<obj_animation_dx>(x, y);
    fx->sprite_index = spr("spr_realisticexplosion");
    fx->image_yscale = yscale;
    fx->depth = depth;
}

// Pushes a shot-hit body the way crushers in the bouncing mode and headless columns move.
void knock(eng::Instance& i, bool big) {
    // Crushers and columns travel left, so a positive hspeed drives them back. A small shot first
    // cancels any leftward speed and then adds 2: -4 becomes 2, and 3 becomes 5. A big one gives
    // at least 10 and a random vertical kick.
    if (big) {
        i.set_hspeed(std::max(i.hspeed(), 10.0));
        i.set_vspeed(i.vspeed() + eng::random_range(-3, 3));
    } else {
        i.set_hspeed(std::max(i.hspeed(), 0.0) + 2);
        i.set_vspeed(i.vspeed() * 1.2);
    }
}

double heart_depth() {
    obj_heart* h = ffa::heart();
    return h ? h->depth : 0;
}

}  // namespace

// ---- the crusher ----

void obj_jneo_crusher::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_crusher");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    hp = 3;
    destroyonhit = 0;
    new_movement = 1;
    haccel = 0.4;
    if (auto* b = jneo::boss()) {
        // The movement mode is copied once, at creation, so the controller has to set it on the
        // boss before it spawns a crusher.
        new_movement = b->newcrushermovement;
        haccel = b->crusher_start_hacceleration;
    }
    slidedir = (eng::irandom(1) ? 1 : -1) * eng::random_range(2, 6);
    homedepth = depth;
}

// Runs on the first step and not in create(), because the spawner fills in difficulty, hp and
// crushedObj after the instance exists.
void obj_jneo_crusher::start() {
    started = 1;
    const ffa::Box box = ffa::box();
    if (crushedObj == 1) maxspeed = 3;
    if (crushedObj == 2) {
        maxspeed = 2;
        hp = 1;
        offsetZuv = 15;
    }
    // A stack props the jaws open by 15 for each hp above the first: 30 at 3 hp, 15 at 2, and shut
    // at 1.
    if (crushedObj == 1) offsetZuv = 15 * (hp - 1);
    if (new_movement == 0) {
        accel = crushedObj == 2 ? 2.5 : (difficulty == 2 || difficulty == 5) ? 0.1 : 0.35;
        // The direction is set to 180 so that speed itself stays positive. step() can then raise
        // it towards maxspeed and the crusher keeps heading left.
        motion_set(180, 0.4);
    } else {
        double hs = -3;
        if (auto* b = jneo::boss()) hs = b->crusher_start_hspeed;
        set_hspeed(hs);
        set_vspeed(eng::random_range(-2, 2));
        topy = box.y - 60;
        bottomy = box.y + 60;
    }
    if (difficulty == 4) {
        for (double side : {-1.0, 1.0}) {
            auto* g = eng::world().create<obj_crusher_gun>(x - 15, y + side * 44);
            g->parent = id;
            g->side = side;
            g->depth = depth - 1;
        }
    }
}

void obj_jneo_crusher::step() {
    if (started == 0) start();
    if (ffa_outside_room(*this)) {
        instance_destroy();
        return;
    }
    if (flash > 0) flash -= 1;
    const ffa::Box box = ffa::box();
    if (new_movement == 0) {
        // The push shrinks by one a frame, so a pushback of 13 moves the crusher 13 + 12 + ... + 1
        // = 91 to the right, less its own travel. From 22 it reaches 8 after fourteen frames, and
        // the depth and colour changed by take() are restored there.
        x += pushback;
        if (pushback > 0) {
            pushback -= 1;
            if (pushback == 8) {
                depth = homedepth;
                image_blend = eng::c_white;
            }
        }
        if (speed() < maxspeed) set_speed(std::min(maxspeed, speed() + accel));
        else set_speed(maxspeed);
    } else {
        set_hspeed(hspeed() - haccel);
        // The bounce also tests the direction, so a crusher already past a limit and heading back
        // is not turned round again.
        if ((y < topy && vspeed() < 0) || (y > bottomy && vspeed() > 0)) set_vspeed(-vspeed());
    }
    if (destroying > 0) {
        // On difficulties 3 and 5 the count stops at 45 and the broken column keeps moving with
        // its two walls until it leaves the room. On the others the crusher halts and is removed
        // once the count, growing by 15 from 15, reaches 210.
        if (difficulty == 3 || difficulty == 5) {
            destroying = std::min(45.0, destroying + 15);
        } else {
            destroying += 15;
            set_speed(0);
            if (destroying >= 200) instance_destroy();
        }
        if (auto* up = eng::get<obj_basicbullet_jneo>(int(wall_up)))
            if (auto* down = eng::get<obj_basicbullet_jneo>(int(wall_down))) {
                up->x = down->x = x - 20;
                up->y = y - 30 - 170;
                down->y = y + 30;
            }
        return;
    }
    if (offset <= offsetZuv && crushedObj == 2) {
        // The timer only counts while the jaws are at rest. From 10 on close_jaws() opens them by
        // 1 every other frame, so each count takes two frames and the bite lasts about thirty. At
        // 20 the rest position drops from 15 to 8, the jaws follow, and on the next count the bomb
        // goes off.
        crushtimer += 1;
        if (crushtimer == 20) offsetZuv -= 7;
        if (crushtimer > 20) {
            begin_breaking();
            user_event(1);
            return;
        }
    }
    if (crushedObj == 1) offsetZuv = 15 * std::max(0.0, hp - 1);
    if (closed() && new_movement == 0) {
        if (speed() < 0.1) set_speed(0.1);
        if (difficulty == 2 || difficulty == 5) {
            siner += 0.5;
            y = box.y + 50 * std::sin(siner / 6);
        } else if (difficulty != 6) {
            // The direction is turned before the move, so a crusher that starts within 60 of the
            // box centre stays within it.
            if (y + slidedir > box.y + 60 || y + slidedir < box.y - 60) slidedir = -slidedir;
            y += slidedir;
        }
    }
    // Nothing gets past a crusher still ahead of the heart.
    if (obj_heart* h = ffa::heart(); h && x >= h->x + 30) {
        // The loop walks a snapshot because spending a shot may remove it from the world.
        for (eng::Instance* i : eng::world().snapshot(&obj_yheart_shot::static_type())) {
            auto* s = static_cast<obj_yheart_shot*>(i);
            if (s->is_alive() && s->x > x - 22) ffa::spend(*s);
        }
    }
}

void obj_jneo_crusher::close_jaws() {
    if (destroying > 0) return;
    if (crushedObj == 2 && crushtimer >= 10 && offset == offsetZuv) {
        offset += 1;  // the bitten bomb trembles
    } else if (offset > 0) {
        // The jaws close by 20 a frame but stop at the rest position: from 50 with a rest of 15
        // they go to 30 and then 15. When a hit on a stack lowers offsetZuv, this same line closes
        // them further.
        offset = std::max(offsetZuv, offset - 20);
    }
}

void obj_jneo_crusher::begin_breaking() {
    active = 0;
    // Any value above 0 marks the crusher as breaking, which stops further hits and jaw movement.
    // It is also the distance by which draw() parts the two halves, so it starts at one full step
    // of 15.
    destroying = 15;
}

void obj_jneo_crusher::take(double amount, bool big) {
    flash = 1;
    hp -= amount;
    if (new_movement == 0) {
        if (difficulty == 4) pushback = big ? 22 : 13;
        if (difficulty == 6) {
            pushback = 22;
            image_blend = eng::c_gray;
            depth = homedepth + 1;
        }
    } else {
        knock(*this, big);
    }
    if (hp <= 0) {
        begin_breaking();
        explosion(x + eng::random_range(-10, 10), y + eng::random_range(-10, 10), 1, depth - 1);
        snd_play_name("snd_badexplosion");
        scr_tensionheal(5);
        if (difficulty == 3 || difficulty == 5) user_event(0);
        // A bomb goes off when it is shot as well as when the jaws bite through it. The bite calls
        // the same event from step(), but without the tension gained here.
        if (crushedObj == 2) user_event(1);
    }
}

void obj_jneo_crusher::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive() || destroying > 0) return;
    // While the jaws are still closing, a shot further than `offset` from the middle meets a jaw
    // and is used up. One inside the gap flies through without doing damage.
    if (offset > offsetZuv) {
        if (std::abs(s.y - y) > offset) ffa::spend(s);
        return;
    }
    // At the usual scale of 2 this accepts shots within 48 of a point 8 above the middle. Others
    // are used up with no effect.
    if (std::abs(s.y - (y - 8)) > 24 * image_xscale || destroyable != 1) {
        ffa::spend(s);
        return;
    }
    const bool big = ffa::is_big(s);
    ffa::hit_anim(s);
    take(ffa::shot_damage(s), big);
    // A big shot that finishes the crusher is not spent and can go on to what lies behind.
    if (!big || hp > 0) ffa::spend(s);
}

void obj_jneo_crusher::guard_touch(obj_jneo_tiny_akwen& g) {
    // The column stays; the guard wears out against it.
    if (destroying == 0) g.hit(10);
}

void obj_jneo_crusher::user_event(int n) {
    if (n == 0) {
        for (int k = 0; k < 2; ++k) {
            auto* w = eng::world().create<obj_basicbullet_jneo>(x - 40, k == 0 ? y - 30 - 170 : y + 30);
            w->sprite_index = spr("spr_jneo_crusher_wall");
            // The walls and the blast are invisible because they only carry the damage. What the
            // player sees is the shafts and explosions made in draw().
            w->visible = false;
            w->destroyable = -1;
            w->destroyonhit = 0;
            w->active = 1;
            w->damage = damage;
            w->target = target;
            (k == 0 ? wall_up : wall_down) = w->id;
        }
    } else if (n == 1) {
        auto* b = eng::world().create<obj_regularbullet>(x, y - 17);
        b->sprite_index = spr("spr_jneo_crusher_blast");
        b->visible = false;
        b->image_xscale = 10;
        b->image_yscale = 3.5;
        b->set_hspeed(-45);
        b->damage = damage;
        b->target = target;
        b->destroyonhit = 0;
        snd_play_name("snd_badexplosion");
    } else {
        obj_jneo_attackbullet::user_event(n);
    }
}

void obj_jneo_crusher::destroy() {
    // The walls hold no link back to the crusher, so they have to be removed through the stored
    // ids. Guns and leeway bands are found by their parent id.
    for (double w : {wall_up, wall_down})
        if (auto* i = eng::world().find_id(int(w))) i->instance_destroy();
    eng::with<obj_crusher_gun>([&](obj_crusher_gun& g) {
        if (g.parent == id) g.instance_destroy();
    });
    eng::with<obj_crusher_leeway>([&](obj_crusher_leeway& l) {
        if (l.parent == id) l.instance_destroy();
    });
}

void obj_jneo_crusher::end_step() { close_jaws(); }

void obj_jneo_crusher::draw() {
    headframe += 0.5;
    const double cut = destroying > 0 ? destroying : 0;
    const bool keep_shafts = difficulty == 3 || difficulty == 5;
    const eng::Color body = flash > 0 ? eng::c_white : image_blend;
    // The shootable colour shows only on fully shut, empty jaws. While a stack or a bomb holds
    // them apart, the cargo carries the signal instead.
    const eng::Color heads = closed() && offsetZuv == 0 && destroying == 0 ? ffa::shootable_blend(headframe) : body;
    const int shaft = spr("spr_jneo_crusher_shaft"), piston = spr("spr_jneo_crusher_piston");
    const int head = spr("spr_jneo_crusher_head");
    const double frame = closed() ? std::fmod(std::floor(headframe / 1), 4) : 0;
    if (destroying == 0 || keep_shafts) {
        eng::draw_sprite_ext(shaft, 0, x, y - offset - 16, 2, -16, 0, body, image_alpha);
        if (y + offset < kBottom) eng::draw_sprite_ext(shaft, 0, x, y + offset + 16, 2, (kBottom - y - offset) / 8, 0, body, image_alpha);
    }
    if (destroying < 45 || !keep_shafts) {
        eng::draw_sprite_ext(piston, 0, x, y - offset - cut, 2, 2, 0, body, image_alpha);
        eng::draw_sprite_ext(head, frame, x, y - offset - cut, 2, 2, 0, heads, image_alpha);
        if (y + offset < 310) eng::draw_sprite_ext(piston, 0, x, y + offset + cut, 2, -2, 0, body, image_alpha);
        if (y + offset < kBottom) eng::draw_sprite_ext(head, frame, x, y + offset + cut, 2, -2, 0, heads, image_alpha);
    }
    if (destroying == 0) {
        const int dollar = spr("spr_jneo_crusher_dollar");
        if (crushedObj == 0) {
            eng::draw_sprite_ext(dollar, 0, x, y, 2, 2, 0, eng::c_white, image_alpha);
        } else if (crushedObj == 1) {
            eng::draw_sprite_ext(dollar, 0, x, y, 2, std::max(0.0, hp - 1) * 2, 0, ffa::shootable_blend(headframe), image_alpha);
        } else {
            // In the trembling phase each count lasts two frames, so the bomb shows white for two
            // and the red-orange pulse for two.
            const bool white = crushtimer >= 10 && std::fmod(crushtimer, 2) == 0;
            const eng::Color pulse = eng::merge_colour(eng::c_red, eng::c_orange, 0.5 + 0.5 * std::sin(headframe / 2));
            eng::draw_sprite_ext(spr("spr_jneo_crusher_bomb"), 0, x, y, 2, 2, 0, white ? eng::c_white : pulse, image_alpha);
        }
    } else if (!keep_shafts || destroying < 30) {
        const double view_y = ffa::vy();
        // Explosions are spawned on each draw while the crusher breaks, following the two halves
        // outward. Those low in the view are put just behind the heart so that they don't cover
        // it. Crushers that keep their shafts stop making them once the count reaches 30.
        for (int side : {-1, 1}) {
            const double ey = y + side * destroying;
            explosion(x + side * 10, ey, side, ey > view_y + 280 ? heart_depth() + 1 : depth - 1);
        }
        if (crushedObj == 2) {
            explosion(x + 2 * destroying, y, 1, depth - 1);
            explosion(x - 3 * destroying, y, 1, depth - 1);
        }
    }
}

// ---- the headless column ----

void obj_jneo_crusher_nohead::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_crusher_column");
    image_speed = 0;
    image_xscale = 2;
    image_yscale = 1;
    destroyable = 0;
    destroyonhit = 0;
    depth = heart_depth() + 100;
}

void obj_jneo_crusher_nohead::step() {
    if (x < ffa::vx() - 60) {
        instance_destroy();
        return;
    }
    const double sign = image_yscale < 0 ? -1 : 1;
    if (grown == 0) {
        // The column grows from a scale of 1 by 2 a step, so it takes eight steps to reach 16.125,
        // and only then starts moving. The sign is kept apart because the controller flips the
        // upper column with a negative scale.
        const double s = std::min(16.125, std::abs(image_yscale) + 2);
        image_yscale = sign * s;
        if (s >= 16.125) {
            grown = 1;
            set_hspeed(-3);
        }
        return;
    }
    set_hspeed(hspeed() - 0.3);
    t += 1;
    y -= amplitude * std::sin(t / 4);
}

void obj_jneo_crusher_nohead::draw() { draw_self(); }

void obj_jneo_crusher_nohead::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive()) return;
    const bool big = ffa::is_big(s);
    // Columns can't be broken: a shot is used up, big or small, and only pushes them back.
    s.instance_destroy();
    knock(*this, big);
}

// ---- the leeway band ----

void obj_crusher_leeway::create() {
    sprite_index = spr("spr_jneo_crusher_leeway");
    image_speed = 0;
}

void obj_crusher_leeway::step() {
    auto* c = eng::get<obj_jneo_crusher>(int(parent));
    if (!c) {
        instance_destroy();
        return;
    }
    x = c->x - 35;
    y = c->y - 4;
    for (eng::Instance* i : eng::world().snapshot(&obj_yheart_shot::static_type())) {
        auto* s = static_cast<obj_yheart_shot*>(i);
        if (!s->is_alive() || s->x < x + 5 || std::abs(s->y - y) > 40) continue;
        // The first shot to come near is moved onto the band's height, which lies inside the range
        // that shot_hit() accepts. The band then goes away, so each one helps a single time.
        s->y = y;
        instance_destroy();
        return;
    }
}

void obj_crusher_leeway::draw() {
    eng::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, eng::c_white, 0.5);
}

// ---- the turret ----

void obj_crusher_gun::create() {
    sprite_index = spr("spr_jneo_crusher_gun");
    image_speed = 0;
    image_xscale = image_yscale = 2;
}

void obj_crusher_gun::step() {
    auto* c = eng::get<obj_jneo_crusher>(int(parent));
    if (!c) {
        instance_destroy();
        return;
    }
    double dist = 44, every = 15, start = -0.5, pull = 0.5;
    if (auto* b = jneo::boss()) {
        dist = b->crusher_turret_distance;
        every = b->crusher_turret_speed;
        start = b->crusher_turret_bullet_speed;
        pull = b->crusher_turret_bullet_gravity;
    }
    x = c->x - 20;
    // A turret whose crusher has no hp left is moved far above the room and stops firing, but it
    // exists until the crusher itself is gone.
    y = c->hp < 1 ? -999 : c->y + side * dist;
    obj_heart* h = ffa::heart();
    depth = y > ffa::vy() + 280 ? heart_depth() + 100 : heart_depth() + 2;
    if (stopped == 1 || c->hp < 1 || !h) return;
    // Once the turret is less than 20 ahead of the heart it stops firing for good, even if its
    // crusher is later pushed back.
    if (x < h->x + 20) {
        stopped = 1;
        return;
    }
    guntimer += 1;
    if (guntimer >= every) {
        guntimer = 0;
        auto* b = eng::world().create<obj_regularbullet>(x, y);
        b->sprite_index = spr("spr_jneo_basicbullet");
        b->image_xscale = 3;
        b->set_hspeed(start);
        b->gravity = pull;
        // Gravity points left, so the bullet starts slowly and speeds up. With the default values
        // it goes from -0.5 to -5.5 in ten frames.
        b->gravity_direction = 180;
        b->damage = c->damage;
        b->target = c->target;
    }
}

// ---- the controller's crusher levels ----

namespace {

// Damage and target are copied from the controller because the crusher hands them on to its walls,
// blast and turret bullets. Callers can still change hp, siner or cargo afterwards, as start()
// reads them on the first step.
obj_jneo_crusher* make_crusher(obj_jneo_bulletcontroller& c, double x, double y, double difficulty) {
    auto* k = eng::world().create<obj_jneo_crusher>(x, y);
    k->destroyable = 1;
    k->damage = c.damage;
    k->target = c.target;
    k->difficulty = difficulty;
    return k;
}

// Levels 1 and 4: two rows of three on a wave.
void two_rows(obj_jneo_bulletcontroller& c, const ffa::Box& box, double difficulty, bool leeway) {
    static const double at[6] = {100, 110, 120, 170, 180, 190};
    static const double xs[6] = {190, 205, 220, 140, 155, 170};
    static const double siners[6] = {0, 20, 10, 0, 20, 10};
    for (int i = 0; i < 6; ++i) {
        if (c.btimer != at[i]) continue;
        // The starting height uses the same sine as step(), so nothing jumps when the jaws shut
        // and the wave takes over. Phases 0, 20 and 10 put a row at about 0, -10 and +50 from the
        // box centre.
        obj_jneo_crusher* k = make_crusher(c, box.x + xs[i], box.y + 50 * std::sin(siners[i] / 6), difficulty);
        k->siner = siners[i];
        if (leeway && (i % 3) != 0) {
            auto* l = eng::world().create<obj_crusher_leeway>(k->x, k->y);
            l->parent = k->id;
        }
    }
    if (c.btimer > 190 && !eng::exists<obj_jneo_crusher>() && global.turntimer > 2) global.turntimer = 2;
}

void stream(obj_jneo_bulletcontroller& c, const ffa::Box& box, bool cargo, double difficulty) {
    if (c.btimer < 30) return;
    if (c.init == 1) {
        c.side = eng::irandom(1) ? 1 : -1;
        c.init = 2;
    }
    c.btimer = 0;
    const double y = c.side == 1 ? box.y + 15 + eng::irandom(45) : box.y - 15 - eng::irandom(45);
    obj_jneo_crusher* k = make_crusher(c, box.x + 200, y, difficulty);
    if (cargo && c.made >= 2) {
        static const double after_stack[3] = {0, 0, 2};
        static const double any[4] = {0, 0, 1, 2};
        // The tables set the odds, as irandom includes its upper bound. Normally half are empty, a
        // quarter hold a stack and a quarter a bomb. After a stack it is two thirds empty and one
        // third bombs, so two stacks never follow each other.
        k->crushedObj = c.lastType == 1 ? after_stack[eng::irandom(2)] : any[eng::irandom(3)];
        c.lastType = k->crushedObj;
        // A stack takes more shots to clear, so the next crusher waits for 65 counts instead of
        // 30.
        if (k->crushedObj == 1) c.btimer = -35;
    }
    c.side = eng::irandom(1) ? 1 : -1;
    c.made += 1;
}

}  // namespace

// The controller's level is not the difficulty given to the crushers: level 0 makes 1, level 1
// makes 2, level 2 makes 3, levels 3 and 6 make 4, level 4 makes 5 and level 5 makes 6.
void ffa_crusher_step(obj_jneo_bulletcontroller& c) {
    obj_jubbert_neo_enemy* b = jneo::boss();
    const ffa::Box box = ffa::box();
    const double d = c.difficulty;
    if (b && (d == 0 || d == 1 || d == 4 || d == 5)) b->newcrushermovement = 0;
    if (b && (d == 3 || d == 6)) b->newcrushermovement = 1;
    const double origin = b ? b->crusher_x_origin : 220;
    if (d == 0 || d == 2) {
        stream(c, box, d == 0, d == 0 ? 1 : 3);
    } else if (d == 1 || d == 4) {
        c.init = 2;
        two_rows(c, box, d == 1 ? 2 : 5, d == 4);
    } else if (d == 3) {
        c.init = 2;
        c.atimer += 1;
        // The wait grows with the number of crushers present: 10 frames with none and 40 with two.
        // Clearing them quickly brings the next one sooner.
        if (c.atimer >= 10 + 15 * double(eng::count<obj_jneo_crusher>())) {
            make_crusher(c, box.x + origin, box.y - 50 + eng::irandom(100), 4)->hp = 3;
            c.atimer = 0;
        }
    } else if (d == 5) {
        c.init = 2;
        static const double at[3] = {100, 110, 120}, dy[3] = {-50, 50, 0};
        for (int i = 0; i < 3; ++i)
            if (c.btimer == at[i]) make_crusher(c, box.x + 190, box.y + dy[i], 6);
        if (!eng::exists<obj_jneo_crusher>() && global.turntimer > 2) global.turntimer = 2;
    } else if (d == 6) {
        c.init = 2;
        c.atimer += 1;
        // Resetting the column timer just before a crusher arrives keeps at least 20 frames
        // between it and the next pair of columns.
        if (c.btimer == 99) c.atimer = 0;
        if (c.btimer >= 100) {
            make_crusher(c, box.x + 220, box.y - 50 + eng::irandom(100), 4)->hp = 3;
            c.btimer = 70;
        }
        if (c.atimer >= 20) {
            // One random shift of -17 to 17 moves both columns, so the opening changes height but
            // not size.
            const double r = -17 + eng::irandom(34);
            auto* top = eng::world().create<obj_jneo_crusher_nohead>(box.x + 220, box.y - 50 + 29 + r - 256);
            top->image_yscale = -top->image_yscale;
            auto* low = eng::world().create<obj_jneo_crusher_nohead>(box.x + 220, box.y - 50 + 76 + r + 256);
            low->amplitude = -8;
            for (obj_jneo_crusher_nohead* n : {top, low}) {
                n->damage = c.damage;
                n->target = c.target;
            }
            // Each pair of columns delays the next crusher by 5 counts. With one pair in between,
            // the climb from 70 back to 100 takes 35 frames instead of 30.
            c.btimer -= 5;
            c.atimer = 0;
        }
    }
}
