/*
 * Runs one enemy's attack during a wave by making bullets at timed intervals. The first step
 * counts the living enemies that share the attack and records the edges of the box; after that
 * each step advances btimer and runs pattern(). A function handed in through register_pattern
 * takes the place of the built-in case with the same number. Cases that repeat set btimer back to
 * 0 when they fire, those that act once use made as a latch, and whatever they make is given the
 * controller's target.
 */
#include "game/battle/bullets/obj_dbulletcontroller.h"

#include <array>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/diag.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/core/view.h"

VEL_REGISTER(obj_dbulletcontroller) {}

namespace {

// Makers and bullets of other areas, found by name so a pattern whose pieces are not built
// yet says so instead of failing to build.
eng::Instance* make_named(const char* name, double x, double y) {
    eng::TypeInfo* t = eng::type_find(name);
    if (!t) {
        eng::report_not_built(name);
        return nullptr;
    }
    return eng::world().create(*t, x, y);
}


// The table lives inside the function so that it is built on first use, which lets other files
// register patterns while their own statics are still being set up. Empty entries leave the type
// to the switch.
std::array<pattern_step, 64>& handed_in() {
    static std::array<pattern_step, 64> steps{};
    return steps;
}

bool alive_with_name(int slot, const std::string& name) {
    return global.monster[size_t(slot)] == 1 && global.monsterattackname[size_t(slot)] == name;
}

}  // namespace

void obj_dbulletcontroller::create() {
    visible = false;
    const double pop = scr_monsterpop();
    // Stretches the firing intervals when several enemies attack together. With three of them
    // RisingDiamonds waits 9 * 2.3 = 20.7, so it fires on every 21st step instead of every 9th.
    ratio = pop >= 3 ? 2.3 : pop >= 2 ? 1.6 : 1;
}

// Type 28 is the only one with work to do at its end: while a monster object exists, saberanim is
// put back to 0 on every obj_fyxel_enemy.
void obj_dbulletcontroller::destroy() {
    if (type == 28)
        if (eng::Instance* f = eng::world().find(*eng::type_find("obj_monsterparent"), 0)) {
            (void)f;
            eng::with_ref(-3, [](eng::Instance& i) {
                if (i.object_name() == "obj_fyxel_enemy") i.set_var("saberanim", 0);
            });
        }
}

// Runs from the first step and not from create(), because it needs creator, which create() does
// not set.
void obj_dbulletcontroller::first_frame() {
    const int c = std::clamp(eng::to_int(creator), 0, 2);
    const std::string& mine = global.monsterattackname[size_t(c)];
    sameattack = 0;
    for (int s = 0; s < 3; ++s)
        if (alive_with_name(s, mine)) sameattack += 1;
    // sameattacker is this enemy's place among those that share the attack. Slot 2 is last, so it
    // gets 1 of two or 2 of three; slot 1 gets 1 if slot 0 shares the name and 0 if only slot 2
    // does. Slot 0 keeps the starting value.
    if (sameattack > 1) {
        if (c == 2) sameattacker = sameattack - 1;
        else if (c == 1)
            sameattacker = (sameattack == 3 || global.monsterattackname[0] == global.monsterattackname[1]) ? 1 : 0;
    }
    // Without a box the four edges keep the values they had.
    if (obj_growtangle* box = eng::find<obj_growtangle>()) {
        miny = box->y - box->sprite_height() / 2;
        maxy = box->y + box->sprite_height() / 2;
        minx = box->x - box->sprite_width() / 2;
        maxx = box->x + box->sprite_width() / 2;
    }
    init = 1;
}

void obj_dbulletcontroller::step() {
    if (init == 0) first_frame();
    // Counted before the pattern runs, so a pattern's first look at the timer already includes the
    // current step.
    btimer += 1;
    pattern();
}

// Gives false for a type outside 0-63 and changes nothing. A second registration for the same type
// replaces the first.
bool register_pattern(int type, pattern_step step) {
    if (type < 0 || type >= int(handed_in().size())) return false;
    handed_in()[size_t(type)] = step;
    return true;
}

void obj_dbulletcontroller::pattern() {
    if (const int k = eng::to_int(type); k >= 0 && k < int(handed_in().size()) && handed_in()[size_t(k)]) {
        handed_in()[size_t(k)](*this);
        return;
    }
    const double vx = camerax(), vy = cameray();
    double hx = 0, hy = 0;
    const int t = eng::to_int(type);
    switch (t) {
    case 0:  // "HomingDiamonds"
        // The timer is tested first, and without a heart it is not reset, so the attack fires on
        // the first step in which a heart is there again. hx and hy hold a position only once
        // heart_centre has returned true.
        if (btimer >= timermax * ratio && heart_centre(hx, hy)) {
            btimer = 0;
            // Angles from 30 to 150 put the maker in an arc above the heart. The max below keeps
            // it at least 40 pixels under the top of the view when the heart is high in the box.
            const double dir = eng::random_range(30, 150), dist = eng::random_range(140, 220);
            const double mx = hx + eng::lengthdir_x(dist, dir);
            const double my = std::max(hy + eng::lengthdir_y(dist, dir), vy + 40);
            if (eng::Instance* m = make_named("obj_dbullet_maker", mx, my)) {
                m->set_var("damage", damage);
                m->set_var("target", target);
                if (grazepoints != -1) m->set_var("grazepoints", grazepoints);
            }
        }
        break;
    case 1:  // "RisingDiamonds"
        if (btimer >= 9 * ratio && heart_centre(hx, hy)) {
            btimer = 0;
            double off = eng::random_range(-100, 100);
            // One time in four the diamond rises almost straight under the heart, so standing
            // still is not a way out.
            if (eng::irandom(3) == 0) off = eng::random_range(-10, 10);
            if (eng::Instance* b = make_named("obj_dbullet_vert", hx + off, hy + eng::random_range(140, 180))) {
                b->set_var("damage", damage);
                b->set_var("target", target);
            }
        }
        break;
    case 4:
        // When three enemies share the attack, slot 2 makes no chains. Each new chain starts 30
        // pixels left of the last, at x, x - 30, x - 60, and rises from the box's lower edge.
        if ((sameattack < 3 || creator == 0 || creator == 1) && btimer >= 8) {
            btimer = 0;
            if (eng::Instance* ch = make_named("obj_chainbullet", x - made * 30, maxy)) {
                ch->set_var("damage", damage);
                ch->set_var("target", target);
                ch->set_var("grazepoints", 4);
                ch->set_direction(90);
                ch->set_var("shotRotation", 90);
                ch->set_var("childSpeed", 7);
                ch->set_var("childgravity", 0.25);
                ch->set_var("firingSpeed", 2);
                ch->set_var("totalBullets", 8);
                ch->sprite_index = eng::sprite_find("spr_diamondbullet_vert");
            }
            made += 1;
        }
        break;
    case 21:
        // Only marks the state as 2; since step() tests for 0, the first-frame set-up does not run
        // again.
        if (init == 1) init = 2;
        break;
    case 30:
        if (btimer >= 20 * ratio) {
            btimer = 0;
            const double by = eng::random_range(miny, maxy);
            // Starts 20 pixels beyond the right edge of the 640-wide view, at a random height
            // within the box, and flies left.
            if (eng::Instance* b = make_named("obj_clubsbullet", vx + 660, by)) {
                b->set_direction(180);
                b->image_angle = 180;
                b->set_speed(12);
                b->set_var("damage", damage);
                b->set_var("target", target);
                b->set_var("grazepoints", 4);
            }
        }
        break;
    case 31:
        if (btimer >= 30 * ratio && heart_centre(hx, hy)) {
            btimer = 0;
            // The bullet starts 400 pixels away, below the heart to the left or right, and dir +
            // 180 turns it back towards the heart. side flips after each shot so the two corners
            // alternate.
            const double dir = side == -1 ? 225 : 315;
            if (eng::Instance* b = make_named("obj_clubsbullet_dark", hx + eng::lengthdir_x(400, dir),
                                              hy + eng::lengthdir_y(400, dir))) {
                b->set_direction(dir + 180);
                b->image_angle = dir + 180;
                b->set_speed(20);
                b->friction = 1;
                b->set_var("damage", damage);
                b->set_var("target", target);
                b->set_var("grazepoints", 4);
            }
            side = -side;
        }
        break;
    case 33:
        // The latch makes this happen once a wave. The place is taken from the clubs enemy, or
        // from the controller itself if there is none.
        if (made == 0) {
            made = 1;
            double ex = x, ey = y;
            if (eng::TypeInfo* ct = eng::type_find("obj_clubsenemy"))
                if (eng::Instance* e = eng::world().find(*ct, 0)) {
                    ex = e->x;
                    ey = e->y;
                }
            if (eng::Instance* b = make_named("obj_duvudutail_intro", ex + 144, ey + 125)) {
                b->set_var("damage", damage);
                b->set_var("target", target);
            }
        }
        break;
    case 48: {
        eng::TypeInfo* mk = eng::type_find("obj_ch2_dojo_puzzlebullet_maker");
        // A new maker waits for both the 135 steps and the end of the previous one. If the type is
        // unknown the second test passes, and make_named reports the name.
        if (btimer >= 135 && !(mk && eng::world().exists(*mk))) {
            static const int spread[] = {0, 20, 30, 40, 60};
            static const int every[] = {18, 15, 13, 11};
            // The first round is centred. Later ones shift to either side by a growing random
            // amount, up to 30 at round count 2 and up to 80 from 5 on. The comparisons with 5 and
            // 4 also keep r inside the two tables.
            const int r = eng::to_int(roundcount);
            double off = 0;
            if (r > 0) off = eng::irandom(r < 5 ? spread[r] : 80) * (eng::irandom(1) ? 1 : -1);
            if (eng::Instance* m = make_named("obj_ch2_dojo_puzzlebullet_maker", 320 + off, 40)) {
                if (grazepoints != -1) m->set_var("grazepoints", grazepoints);
                // Fixed at 1 here; the controller's own damage is not used.
                m->set_var("damage", 1);
                m->set_var("target", target);
                m->set_var("times", 7);
                m->set_var("bulletspeed", 6);
                m->set_var("timetarg", r < 4 ? every[r] : 10);
            }
            btimer = 0;
            roundcount += 1;
        }
        break;
    }
    case 50:
        // The egg starts the count at a fraction, so the explosion waits for 45 to be passed.
        if (made == 0 && btimer >= 45) {
            made = 1;
            snd_play_name("snd_badexplosion");
            const int head = eng::sprite_find("spr_jubberthead");
            // Two rings of nine bullets, 40 degrees apart, each close a full circle. The random
            // starts keep the gaps from lining up the same way every time, and the second ring
            // flies faster.
            for (int ring = 0; ring < 2; ++ring) {
                const double start = ring == 0 ? eng::random_range(0, 80) : eng::random_range(0, 50);
                const double spd = ring == 0 ? 6 : 10;
                for (int i = 0; i < 9; ++i) {
                    obj_regularbullet* b = eng::world().create<obj_regularbullet>(x, y);
                    // An obj_regularbullet destroys itself on creation when there is no heart, so
                    // a returned pointer may already be dead.
                    if (!b || !b->is_alive()) continue;
                    b->motion_set(start + 40 * i, spd);
                    b->sprite_index = head;
                    b->image_index = eng::irandom(3);
                    b->image_speed = 0.25;
                    b->depth -= 1;
                    scr_bullet_inherit(*this, b->id);
                }
            }
            if (eng::Instance* egg = eng::world().find_id(int(creatorid))) {
                // The slot is checked before it is used as an index. Setting monster to 0 takes
                // the enemy out of the living ones, while the object itself is hidden, not
                // destroyed.
                eng::Value s = egg->field("myself");
                if (s.is_number() && s.num() >= 0 && s.num() < 3)
                    global.monster[size_t(eng::to_int(s.num()))] = 0;
                egg->visible = false;
            }
        }
        break;
    case 46:
    case 47:
        // The giant queen's launcher stands above the box for the whole turn.
        if (made == 0) {
            made = 1;
            // The controller's own position serves only when there is no box; otherwise the
            // launcher goes 130 pixels above the middle of the box's upper edge.
            double cx = x, top = y;
            if (obj_growtangle* box = eng::find<obj_growtangle>()) {
                cx = box->x;
                top = box->y - box->sprite_height() / 2;
            }
            if (eng::Instance* l = make_named(type == 46 ? "obj_bqueen_missle_controller" : "obj_bqueen_breath_controller",
                                              cx, top - 130)) {
                l->set_var("damage", damage);
                l->set_var("target", target);
            }
        }
        break;
    default:  // 18 and every number without a pattern: the wave just runs its timer
        break;
    }
}
