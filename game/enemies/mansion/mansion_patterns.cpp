// The mansion enemies' cases of the shared pattern controller, handed to it at start-up: the
// cats' yarn and meows (2, 3), the butlers' birds, platters and cannonball (5, 6, 7), the mice's
// holes and cursor (17, 19), and the cat manager's whip and quiz (20, 32, 35).
#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/present/spawners.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/sound.h"
#include "game/core/flags.h"
#include "game/core/view.h"
#include "game/enemies/mansion/mansion_common.h"
#include "game/enemies/mansion/nibbet_bullets.h"
#include "game/enemies/mansion/nibbetwheel.h"
#include "game/enemies/mansion/tuxlet.h"
#include "game/enemies/mansion/tuxlet_bullets.h"
#include "game/enemies/mansion/zinkat.h"
#include "game/enemies/mansion/zinkat_manager.h"
#include "game/enemies/mansion/zm_attacks.h"
#include "game/overworld/markers.h"
#include "game/state/globals.h"
#include "game/util/names.h"

namespace {

// The enemy behind a pattern. creator holds a battle slot from 0 to 2, not an instance id, so it
// goes through global.monsterinstance. Callers test the result for null before hiding the enemy or
// reading its depth.
eng::Instance* attacker(const obj_dbulletcontroller& c) {
    const double s = c.creator;
    if (s < 0 || s > 2) return nullptr;
    return inst(global.monsterinstance[size_t(s)]);
}

// Without a box the three helpers answer 320, 170 and 150, so patterns still get a usable place
// and width.
double box_x() {
    obj_growtangle* b = eng::find<obj_growtangle>();
    return b ? b->x : 320;
}
double box_y() {
    obj_growtangle* b = eng::find<obj_growtangle>();
    return b ? b->y : 170;
}
double box_w() {
    obj_growtangle* b = eng::find<obj_growtangle>();
    return b ? b->sprite_width() : 150;
}

// Makes a bullet through scr_bullet_create, on behalf of controller c. The result may be null or
// already destroyed, so test it before setting fields.
template <class T>
T* spawn(obj_dbulletcontroller& c, double x, double y) {
    return static_cast<T*>(scr_bullet_create(c, x, y, T::static_type()));
}

// ---- butlers ------------------------------------------------------------------------------

void shockwave(obj_dbulletcontroller& c) {
    // The butlers' patterns share one battle controller, made by whichever pattern first finds
    // none. It carries what must be common to them, such as the bird list and the side of the next
    // platter.
    auto* bc = eng::find<obj_tuxlet_battle_controller>();
    if (!bc) bc = eng::world().create<obj_tuxlet_battle_controller>(0, 0);
    if (c.init == 1) {
        // Staggers butlers using the same attack. With a ratio of 1 the first starts at 12 and
        // sends a bird in this same call, the second starts at 8 and the third at 4, so each comes
        // four frames after the one before.
        c.btimer = 12 * c.ratio - c.sameattacker * 4 * c.ratio;
        c.init = 2;
    }
    if (c.init != 2) return;
    // While yellow_count is above 0 the bird is not made here. Its colour, target and damage are
    // entered in the shared lists under one index, which must stay in step across all three, and
    // init 3 then stops this pattern for the rest of its life.
    if (bc->yellow_count > 0) {
        const size_t n = size_t(bc->bird_count);
        // A full list takes no further bird, yet the pattern still stops below.
        if (n < bc->bird_color.size()) {
            bc->bird_color[n] = c.special == 1 ? tuxlet::c_orange : tuxlet::c_red;
            bc->red_target[n] = c.target;
            bc->red_damage[n] = c.damage;
            bc->bird_count += 1;
        }
        c.init = 3;
        return;
    }
    if (c.btimer >= 12 * c.ratio) {
        // Birds come in from the left or the right at even odds, 20 to 50 pixels outside the box
        // (35, give or take 15), at a height up to 20 pixels beyond its top or bottom.
        const double bx = (eng::irandom(1) == 0 ? c.minx - 35 : c.maxx + 35) + eng::random_range(-15, 15);
        const double by = eng::random_range(c.miny - 20, c.maxy + 20);
        if (auto* b = spawn<obj_tuxlet_bird>(c, bx, by); b && b->is_alive()) {
            b->image_blend = c.special == 1 ? tuxlet::c_orange : tuxlet::c_red;
            b->grazepoints = 4;
            b->depth -= 11;
        }
        c.btimer = 0;
    }
}

void platter(obj_dbulletcontroller& c) {
    auto* bc = eng::find<obj_tuxlet_battle_controller>();
    if (!bc) bc = eng::world().create<obj_tuxlet_battle_controller>(0, 0);
    if (c.init == 1) {
        c.init = 2;
        // A bigger ratio means fewer platters from each butler when the screen is crowded. Three
        // enemies of whom two use platters give 1.7, or one every 51 frames each; a lone butler
        // keeps 1, or one every 30.
        const double pop = scr_monsterpop();
        const int platters = scr_monsterattacknamecount("Platter");
        c.ratio = 1;
        if (pop == 2) c.ratio = platters == 2 ? 1.2 : 1;
        if (pop >= 3) c.ratio = platters >= 3 ? 1.5 : platters == 2 ? 1.7 : 1.2;
        // Picks which platter of this wave, 0 to 6, carries the candy. It is compared with made
        // below, so a wave that ends before that number has none.
        c.set_var("candyindex", double(eng::irandom(6)));
        // Spreads butlers over one interval. With two of them and a ratio of 1.2 the interval is
        // 36 frames, and the second starts at 18, half way through it.
        if (c.sameattacker > 0 && c.sameattack > 0) c.btimer = 30 * c.ratio * (1 - c.sameattacker / c.sameattack);
    }
    if (c.btimer <= 30 * c.ratio) return;
    // The side, 1 or -1, is kept on the shared controller and flipped at each platter, so platters
    // alternate between left and right even when different butlers send them.
    const double side = bc->platter_side;
    bc->platter_side = -side;
    auto* p = eng::world().create<obj_tuxlet_platter>(box_x() + (box_w() / 2 + 10) * side, c.miny - 30);
    if (p->is_alive()) {
        // The platter starts 30 pixels above the box's top, and direction 270 is straight down.
        p->motion_set(270, 3);
        p->grazepoints = 4;
        p->damage = c.damage;
        p->target = c.target;
        p->element = c.element;
        // In the special version each platter has its own chance of one in seven, so a wave may
        // hold several candies or none. Otherwise only the platter whose number equals candyindex
        // has it.
        p->hasCandy = c.special == 1 ? (eng::irandom(6) == 0 ? 1 : 0) : (eng::Value(c.made) == c.field("candyindex") ? 1 : 0);
        p->birds = bc->red_count;
        // The timer starts below zero by a growing amount: offsets run 0, 5, 10 up to 25 and then
        // back to 0, giving -1, -6 and so on to -26. Platters that follow each other are therefore
        // out of step.
        p->timer = -1 - bc->platter_offset;
        p->startColor = c.special == 1 ? tuxlet::c_green : tuxlet::c_yellow;
    }
    bc->platter_offset = eng::mod(bc->platter_offset + 5, 30);
    c.made += 1;
    c.btimer = 0;
}

void bounce(obj_dbulletcontroller& c) {
    // made works as a latch here: the cannonball is created once, however often the controller
    // calls the pattern.
    if (c.made != 0) return;
    c.made = 1;
    if (eng::Instance* e = attacker(c)) e->visible = false;
    auto* b = eng::world().create<obj_tuxlet_cannonball>(c.x + 82, c.y + 68);
    b->creator = c.creator;
    b->damage = c.damage;
    b->target = c.target;
    b->grazepoints = 4;
    b->childgraze = 4;
    const int n = scr_monsterattacknamecount("Bounce");
    // The more butlers bounce at once, the less each cannonball does. From two on they get
    // trackplayer -1, and with three they also spawn no bullets, since both tests then hold.
    if (n >= 2) b->trackplayer = -1;
    if (n >= 3) b->spawnbullets = 0;
}


// ---- cats ---------------------------------------------------------------------------------

void yarnballs(obj_dbulletcontroller& c) {
    if (c.btimer < 10 * c.ratio) return;
    c.btimer = 0;
    double hx = 0, hy = 0;
    const bool heart = mansion::heart_at(hx, hy);
    auto* m = eng::world().create<obj_yarnmaker>(c.x, c.y);
    if (!m->is_alive()) return;
    scr_bullet_inherit(c, m->id);
    // The throw is faster from lower down the screen: 8 for a cat 40 pixels below the top of the
    // view, 16 for one at 200.
    const double spd = 8 + (c.y - cameray() - 40) * 8.0 / 160;
    // Every third ball (made 2, 5, 8) is aimed at the heart, if there is one; heart_at gives the
    // centre, so 8 is taken off to get back to its x. The others aim at a random point within 250
    // pixels leftward of the box's right edge. dist is measured to the left from the cat.
    const double dist = eng::mod(c.made, 3) == 2 && heart ? c.x - (hx - 8) + 4 : c.x - c.maxx + eng::random(250);
    // The farthest a throw can reach under a gravity of 0.5: 128 pixels at speed 8, 512 at speed
    // 16. A target at or beyond it gets 45 degrees, the longest throw. Nearer ones get the steeper
    // of the two possible arcs: at speed 8 and 64 pixels the arcsine of 0.5 is 30, so the angle is
    // 90 - 15 = 75. The clamp keeps asin within its domain.
    const double range = spd * spd / 0.5;
    const double angle =
        dist >= range ? 45 : 90 - 0.5 * eng::rad2deg(std::asin(eng::clamp(dist * 0.5 / (spd * spd), -1, 1)));
    // Angles run counter-clockwise from the right, so taking the angle from 180 turns the throw to
    // the left, towards the box.
    m->set_direction(180 - angle);
    m->damage = c.damage;
    m->target = c.target;
    m->childgravity = 0.6;
    m->childspeed = spd;
    m->grazepoints = 7;
    c.made += 1;
}

void meowwow(obj_dbulletcontroller& c) {
    // Difficulty stretches the interval: with a ratio of 1 a cat meows every 24 frames at
    // difficulty 0 and every 48 at difficulty 1.
    const double every = 24 * c.ratio * (1 + c.difficulty);
    if (c.init == 1) {
        c.init = 2;
        eng::Instance* cat = attacker(c);
        // The pose takes the cat's place and depth while the cat is hidden. It stands still until
        // a meow sets its animation going, and its creator is what ties it to this cat.
        auto* pose = eng::world().create<obj_zinkat_meowing>(c.x, c.y);
        pose->loop = 0;
        pose->image_speed = 0;
        pose->creator = c.creator;
        if (cat) {
            pose->depth = cat->depth;
            cat->visible = false;
        }
        // Later cats start part of the way into their interval, by a random amount, so that they
        // do not all meow on the same frame.
        if (c.sameattacker >= 1) c.btimer = eng::irandom_range(6, 18) * c.ratio * (1 + c.difficulty);
    }
    if (c.btimer < every) return;
    // The timer is reset before the heart is looked for, so without a heart the cat misses this
    // meow and waits a full interval again.
    c.btimer = 0;
    double hx = 0, hy = 0;
    if (!mansion::heart_at(hx, hy)) return;
    auto* ch = eng::world().create<obj_chainbullet>(c.x + 28, c.y + 34);
    if (!ch->is_alive()) return;
    ch->set_direction(eng::point_direction(c.x + 28, c.y + 34, hx, hy));
    ch->childBullet = obj_zinkat_soundwave::static_type().id;
    ch->childSpeed = c.difficulty == 1 ? 4 : 7;
    ch->firingSpeed = 2;
    ch->totalBullets = 8;
    ch->sprite_index = spr("spr_meow");
    ch->damage = c.damage;
    ch->target = c.target;
    ch->grazepoints = 1.4;
    ch->element = 6;
    snd_play_name_x("snd_meow", 0.8, eng::random_range(0.8, 1.2));
    // There may be a pose for each cat, so only the one with this controller's creator is
    // restarted from its first image.
    eng::with<obj_zinkat_meowing>([&](obj_zinkat_meowing& p) {
        if (p.creator != c.creator) return;
        p.image_index = 0;
        p.image_speed = 0.5;
    });
}

// ---- the cat manager ----------------------------------------------------------------------

void whipattack(obj_dbulletcontroller& c) {
    if (c.made != 0) return;
    c.made = 1;
    eng::Instance* m = attacker(c);
    auto* w = eng::world().create<obj_zm_whip_attack>(c.x - 22, c.y - 6);
    if (m) {
        w->depth = m->depth;
        m->visible = false;
    }
    w->creator = c.creator;
    w->damage = c.damage;
    w->target = c.target;
    w->element = 6;
    w->grazepoints = 4;
    // The whip gets difficulty 1 only when the manager fights alone; beside other enemies it stays
    // at 0.
    w->difficulty = scr_monsterpop() <= 1 ? 1 : 0;
    w->animSpeed = 1;
}

// Makes one quiz with this controller's damage, target and difficulty. Its controller field holds
// an instance id while creator holds a slot, so the two can't be swapped. Callers set dojo or
// turnlength on the result themselves.
obj_zm_quizzler* new_quiz(obj_dbulletcontroller& c, bool at_enemy_depth) {
    auto* q = eng::world().create<obj_zm_quizzler>(c.x - 22, c.y - 6);
    q->controller = c.id;
    q->element = 6;
    q->creator = c.creator;
    q->difficulty = c.difficulty;
    q->damage = c.damage;
    q->target = c.target;
    if (at_enemy_depth)
        if (eng::Instance* m = attacker(c)) q->depth = m->depth;
    return q;
}

// The grid and the four grey letters, and the box turned into a diamond.
void lay_quiz_board(bool with_element) {
    // The box may be missing: the board is then laid round the fallback centre at depth -1, and
    // the turn at the end is skipped. With a box the decor lies one depth in front of it.
    obj_growtangle* box = eng::find<obj_growtangle>();
    const double bx = box_x(), by = box_y(), front = box ? box->depth - 1 : -1;
    auto decor = [&](const char* sprite, double frame, double x, double y, double angle) {
        auto* d = eng::world().create<obj_bulletparent>(x, y);
        d->sprite_index = spr(sprite);
        d->image_index = frame;
        d->image_speed = 0;
        d->image_angle = angle;
        d->image_blend = 8421504;
        d->depth = front;
        if (with_element) d->set_var("element", 6);
    };
    decor("spr_zm_grid", 0, bx + 1, by, 45);
    decor("spr_zm_grid", 0, bx + 1, by, 135);
    // Letter frames 0 to 3 go to the top, left, right and bottom, each 50 pixels from the centre,
    // which are the corners of the turned box.
    static const double lx[] = {0, -50, 50, 0}, ly[] = {-50, 0, 0, 50};
    for (int l = 0; l < 4; ++l) decor("spr_zm_letters", l, bx + lx[l], by + ly[l], 0);
    // Both angles are set, so the box stands at 45 at once instead of having a turn left to make.
    if (box) box->target_angle = box->image_angle = 45;
}


// The dojo's test: rounds of four quizzes. A round got through cleanly is a pass (a circle
// mark), a hit is a strike (a cross) and the round starts over; three passes win, three
// strikes fail. Each step waits until the controller's count is back at 0.
void dojo_round(obj_dbulletcontroller& c, bool ready, double gap) {
    eng::Instance* m = attacker(c);
    // Reads a variable kept on the controller by name, with 0 for one that was never set, so the
    // first mark and the first strike count from 0.
    auto num = [&](const char* name) {
        const eng::Value v = c.field(name);
        return v.is_number() ? v.num() : 0.0;
    };
    // The next quiz waits until the last one is gone and the gap has passed. quizattack has
    // already made the first quiz of the first round, so that round adds three here; later rounds
    // start from 0 and add all four.
    if (c.special == 1 && ready && c.made < 4 && c.btimer > gap) {
        new_quiz(c, false)->dojo = 1;
        c.made += 1;
        c.btimer = 0;
        return;
    }
    // A negative btimer is a pause: after -20 or -45 no state below moves until the count has
    // climbed back to 0.
    if (!ready || c.btimer < 0) return;
    auto mark = [&](const char* sprite, double x, double y, double scale) {
        auto* d = eng::world().create<obj_bulletparent>(x, y);
        d->sprite_index = spr(sprite);
        d->image_xscale = d->image_yscale = scale;
        return d;
    };
    auto big_mark = [&](const char* sprite) {
        auto* r = eng::world().create<obj_zm_quiz_result>(box_x(), box_y());
        r->sprite_index = spr(sprite);
        r->image_xscale = r->image_yscale = 3;
        if (obj_heart* h = eng::find<obj_heart>()) r->depth = h->depth - 1;
    };
    // Hides the manager and puts a marker in its place at the same depth. The id is returned as a
    // number so that it can be kept on the controller and the marker destroyed when the pause is
    // over.
    auto stand_in = [&](const char* sprite, double dx, double dy, double speed) {
        obj_marker* k = scr_marker_animated(c.x + dx, c.y + dy, spr(sprite), speed);
        if (m) k->depth = m->depth, m->visible = false;
        return double(k->id);
    };
    // Ends the test for a pass and a failure alike: forcewin closes the battle in both cases, so
    // battlefailed, set before this on a failure, is what tells them apart.
    auto leave = [&] {
        global.flag[velflags::forcewin] = 1;
        global.turntimer = 10;
        if (m) m->set_hspeed(10);
    };
    // special is the state. A finished round goes from 1 to -2 and then -1, and a strike goes from
    // -4 to -3 and then -1. From -1 it returns to 1 for another round, or stops at -5 after three
    // passes or -6 after three strikes.
    const int state = eng::to_int(c.special);
    if (state == 1 && c.made >= 4) {
        c.special = -2;
        c.btimer = -20;
    } else if (state == -2) {
        c.special = -1;
        // Only a pass raises the difficulty, so a round begun again after a strike is no harder
        // than before.
        c.difficulty += 1;
        c.set_var("dd", stand_in("spr_zm_pass_pose", 80, 4, 0.25));
        c.set_var("dd2", stand_in("spr_zm_pass_still", 74, 66, 0));
        // The mark is placed before phase goes up, so the three circles stand at 0, 40 and 80
        // pixels from the manager's x. Crosses do the same with strikes, on a row 40 pixels lower.
        mark("spr_zm_maru", c.x + 40 * num("phase"), c.y + 175, 2);
        big_mark("spr_zm_maru_big");
        snd_play_name("snd_bell");
        c.btimer = -45;
        c.set_var("phase", num("phase") + 1);
    } else if (state == -4) {
        c.special = -3;
        c.btimer = -20;
    } else if (state == -3) {
        c.special = -1;
        c.made = 4;
        c.set_var("dd", stand_in("spr_zm_hurt_pose", 0, 0, 0));
        snd_play_name("snd_error");
        mark("spr_zm_batsu", c.x + 40 * num("strikes"), c.y + 215, 2)->set_var("element", 6);
        c.set_var("strikes", num("strikes") + 1);
        big_mark("spr_zm_batsu_big");
        c.btimer = -45;
    } else if (state == -1) {
        for (const char* k : {"dd", "dd2"})
            if (eng::Instance* d = inst(num(k))) d->instance_destroy();
        c.made = 0;
        if (m) m->visible = true;
        if (num("strikes") >= 3) {
            global.flag[velflags::battlefailed] = 1;
            c.special = -6;
            leave();
        } else if (num("phase") >= 3) {
            c.special = -5;
            leave();
        } else {
            c.special = 1;
            // Starts the count ten short of the gap, so the new round's first quiz comes after
            // about ten frames instead of a full wait.
            c.btimer = gap - 10;
        }
    }
}

void quizattack(obj_dbulletcontroller& c) {
    auto* m = zinkat_manager::manager();
    if (c.init == 1) {
        c.init = 2;
        c.set_var("phase", 0);
        c.set_var("strikes", 0);
        // The dojo's test runs for as many rounds as it needs, so it gets a very long turn: 5400
        // frames, and 120 more below, 5520 in all.
        if (c.special == 1) global.turntimer = 5400;
        lay_quiz_board(true);
        new_quiz(c, true)->dojo = c.special == 1 ? 1 : 0;
        // The quiz made just above counts as the first of the round's four.
        c.made = 1;
        if (m) m->lastQuizLetter = -1;
        global.turntimer += 120;
        c.btimer = 0;
        return;
    }
    // The gap is read again on each call, so it follows the difficulty as passes raise it.
    const double gap = zm_quiz::pace(c.difficulty).gap;
    const bool ready = !eng::exists<obj_zm_quizzler>();
    // Outside the dojo there are no rounds or marks: one quiz follows another for as long as the
    // turn lasts.
    if (c.special == 0) {
        if (ready && c.btimer > gap) {
            new_quiz(c, false)->turnlength = 90;
            c.btimer = 0;
        }
        return;
    }
    dojo_round(c, ready, gap);
}

// Sets up the board with a single quiz at difficulty 0 and a turn of 3600 + 120 = 3720 frames.
// init leaves 1 on the first call, so later calls do nothing.
void dojo_board(obj_dbulletcontroller& c) {
    if (c.init != 1) return;
    c.init = 2;
    global.turntimer = 3600;
    c.difficulty = 0;
    lay_quiz_board(false);
    new_quiz(c, false)->dojo = 1;
    global.turntimer += 120;
}

// ---- mice ---------------------------------------------------------------------------------

void nibbetholes(obj_dbulletcontroller& c) {
    const double pop = scr_monsterpop();
    if (c.init == 1) {
        c.init = 2;
        // Fewer mice send nibbets more often to make up for it: a lone one every 10 frames, one
        // that is alone in using this attack every 15, and otherwise the ratio is left as it was.
        if (pop == 1) c.ratio = 0.5;
        else if (scr_monsterattacknamecount("NibbetHoles") == 1) c.ratio = 0.75;
        // Only the first two mice with this attack make a set of holes. Any further mouse still
        // adds to the queue below.
        if (c.sameattacker <= 1) {
            auto* h = eng::world().create<obj_nibbet_holes>(box_x() + 1, box_y() + 1);
            h->damage = c.damage;
            h->grazepoints = 4;
            h->target = c.target;
            h->element = c.element;
        }
        return;
    }
    if (c.btimer < 20 * c.ratio) return;
    c.btimer = 0;
    auto* first = eng::find<obj_nibbet_holes>();
    if (!first) return;
    // The new length is worked out once from the first set and written to all of them, so every
    // set holds the same number whichever mouse adds to it. Raising each one separately would keep
    // any difference between them.
    const double queued = first->nibbetqueue + 1;
    eng::with<obj_nibbet_holes>([&](obj_nibbet_holes& h) {
        h.nibbetqueue = queued;
        if (pop == 1) h.bignibbet += 1;
    });
}

void nibbettrail(obj_dbulletcontroller& c) {
    auto* w = eng::find<obj_nibbetwheel_enemy>();
    if (c.init == 1) {
        c.init = 2;
        if (w) {
            // The wheel's first turn is cut to 120 frames and later ones get 250. firstturn is
            // cleared here, so the short turn is given once per enemy.
            global.turntimer = w->firstturn == 1 ? 120 : 250;
            w->firstturn = 0;
        }
        auto* cur = eng::world().create<obj_nibbet_cursor_follow>(c.x, c.y);
        cur->damage = c.damage;
        cur->target = c.target;
        cur->grazepoints = 4;
        auto* dots = eng::world().create<obj_player_trail>(c.x, c.y);
        // A larger depth is drawn further back, so the trail lies behind the heart.
        if (obj_heart* h = eng::find<obj_heart>()) dots->depth = h->depth + 1;
    }
    // Orbs need a wheel with more than one cursor. The timer is compared for equality, so each of
    // the three marks gives one orb; a range would give one every frame.
    if (w && w->cursor_count > 1 && (c.btimer == 140 || c.btimer == 200 || c.btimer == 270)) {
        auto* orb = eng::world().create<obj_nibbethwheel_lightning_orb>(w->x + 62, w->y + 70);
        orb->damage = c.damage;
        orb->target = c.target;
        orb->grazepoints = 4;
    }
}

// The initialiser runs at program start, before main, and hands each function to the controller
// under its case number. The value itself is not read; it exists so that the calls happen. Nothing
// else refers to these functions, so if this were put in a static library the linker could leave
// the object out and the patterns would not be registered.
const bool handed_in = [] {
    register_pattern(17, nibbetholes);
    register_pattern(19, nibbettrail);
    register_pattern(2, yarnballs);
    register_pattern(3, meowwow);
    register_pattern(20, whipattack);
    register_pattern(32, quizattack);
    register_pattern(35, dojo_board);
    register_pattern(5, shockwave);
    register_pattern(6, platter);
    register_pattern(7, bounce);
    return true;
}();

}  // namespace
