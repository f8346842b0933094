/*
 * Moves a vase or an egg along a sine path and runs what follows when the party touches it. A vase
 * creates its butler in the hall, and the two then refer to each other by id: the butler reads the
 * vase's position, `going` and `tellspeed` each step to place and pose himself. Contact with a
 * vase, or with the box at a butler's feet, ends in potchasers_give_chase, which swaps the butlers
 * for chase enemies. An egg instead runs a small `con` sequence into a battle. The same `con`
 * field, set through user_event, also starts the departure in fly_away.
 */
#include "game/puzzles/vases/vase_wheels.h"

#include <cmath>
#include <vector>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/battle_start.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/cutscene/actor.h"
#include "game/hazards/chase_enemy.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/puzzles/vases/vase.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

using namespace velflags;

VEL_REGISTER(obj_queenvaseonwheels) {}
VEL_REGISTER(obj_tuxlet_potchaser) {}
VEL_REGISTER(obj_controller_dw_mansion_east_2f_c) {}

namespace {
constexpr const char* kHall = "room_dw_mansion_east_2f_c";

double deg_sin(double d) { return std::sin(d * M_PI / 180); }

// The prop holds a single frame, and a lifetime of zero or less leaves it without a removal timer.
obj_marker* prop_for(double x, double y, int sprite, double frames_to_live) {
    obj_marker* m = scr_marker(x, y, sprite);
    m->image_speed = 0;
    if (frames_to_live > 0) scr_doom(*m, frames_to_live);
    return m;
}

void shatter_sound() { ow::sound(eng::irandom(1) == 0 ? "snd_break1" : "snd_break2"); }
}  // namespace

obj_queenvaseonwheels::obj_queenvaseonwheels() { sprite_index = spr("spr_queenvase"); }

// `xx` must be taken before swing() overwrites x, since it is the centre of the path. `startX` is
// read after that first swing, so with the default fields it lies about 12.6 to the right of the
// centre (360 * sin 2°).
void obj_queenvaseonwheels::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    t = 0;
    xx = x;
    type = scr_sideb_get_phase() > 2 ? 1 : 0;
    if (type == 1) {
        sprite_index = spr("spr_eggbo_egg_bottomanchor");
        y = y - 24;
    }
    con = 0;
    active = true;
    if (in_room(kHall) && type == 0) {
        auto* b = eng::instance_create<obj_tuxlet_potchaser>(x - 20, y - 156);
        b->dir = "right";
        b->target = id;
        myTuxlet = b->id;
    }
    swing();
    going = "left";
    tellspeed = 0;
    startX = x;
    // Once the hall's encounter flag is set, the vase still rolls but its butler is removed again.
    if (flag(enc_east2fc) != 0 && type == 0)
        if (eng::Instance* b = inst(myTuxlet)) b->instance_destroy();
}

// `t` is an angle in degrees, wrapped at 360. With the defaults a full swing takes 180 steps and
// reaches 360 either side of `xx`, fastest at the centre (about 12.6 a step) and slowest at the
// ends.
void obj_queenvaseonwheels::swing() {
    t = std::fmod(t + increment, 360);
    x = xx + amplitude * deg_sin(t);
}

// Counts scene actors and every follower as well as the player, so a follower trailing behind can
// set it off too.
bool obj_queenvaseonwheels::touched() const {
    bool hit = false;
    if (obj_mainchara* p = player(); p && eng::instances_overlap(*this, *p)) hit = true;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) { hit |= eng::instances_overlap(*this, c); });
    eng::with<obj_actor>([&](obj_actor& a) { hit |= eng::instances_overlap(*this, a); });
    return hit;
}

void obj_queenvaseonwheels::step() {
    const double before = x;
    // Motion stops whenever the player isn't free. x then equals `before`, so `tellspeed` drops to
    // 0 and `going` keeps its last value.
    if (active && global.interact == interact::free) swing();
    if (active && type == 0 && touched()) {
        eng::with<obj_controller_dw_mansion_east_1f_a>([](obj_controller_dw_mansion_east_1f_a& c) { c.triggered = 1; });
        image_index = 1;
        shatter_sound();
        obj_marker* m = scr_dark_marker(x, y, sprite_index);
        m->image_index = 1;
        scr_depth(*m);
        if (in_room(kHall)) potchasers_give_chase(true);
        // Clearing `active` keeps the contact from firing again on the next step and leaves the
        // vase standing where it broke.
        active = false;
    }
    if (active && type == 1 && con == 0 && touched()) {
        active = false;
        global.interact = interact::scene;
        con = 1;
    }
    // This frame is also what user_event tests, so a broken vase or a touched egg in the hall
    // can't be sent flying afterwards.
    if (!active) image_index = 1;
    if (x > before) going = "right";
    if (x < before) going = "left";
    tellspeed = x - before;
    // A touch sets `con` to 1 above, so this branch runs in the same step. State 2 counts 15
    // steps, then starts the battle and sets alarm 4 for 30; the alarm moves `con` to 3, which
    // removes the egg.
    if (con == 1) {
        obj_marker* egg = scr_dark_marker(x, y - sprite_height() / 2, spr("spr_eggbo_egg"));
        eggmarker = egg->id;
        obj_marker* l = prop_for(x - 8, y - 8, spr("spr_thrash_wheel"), 30);
        l->set_hspeed(16);
        l->friction = 0.5;
        l->depth = depth + 10;
        obj_marker* r = prop_for(x + 8, y - 8, spr("spr_thrash_wheel"), 30);
        r->set_hspeed(-16);
        r->friction = 0.5;
        r->depth = depth - 10;
        visible = false;
        ow::sound_x("snd_egg", 1, 1.4);
        timer = 0;
        con = 2;
    } else if (con == 2) {
        timer += 1;
        if (timer == 15) {
            alarm[4] = 30;
            global.flag[battlemusic] = 2;
            scr_battle(102, 0, eggmarker, 0, 0);
        }
    } else if (con == 3) {
        instance_destroy();
    } else if (con == 999 || con == 9999) {
        fly_away();
    }
}

// Runs once, as it ends by destroying the instance. 999 is the vase, whose butler is replaced by a
// rising copy in the same pose before he is destroyed; 9999 is the egg.
void obj_queenvaseonwheels::fly_away() {
    auto rise = [](obj_marker* m, double g) {
        m->gravity = g;
        m->gravity_direction = 90;
    };
    if (con == 999) {
        shatter_sound();
        active = false;
        obj_marker* m = scr_dark_marker(x, y, sprite_index);
        m->image_index = 1;
        scr_depth(*m);
        visible = false;
        if (eng::Instance* b = inst(myTuxlet)) {
            obj_marker* c = prop_for(b->x, b->y, b->sprite_index, 90);
            c->image_index = b->image_index;
            c->image_xscale = b->image_xscale;
            c->image_yscale = b->image_yscale;
            rise(c, 1.2 + eng::random(0.3));
            ow::sound_x("snd_locker", 0.35, 1.8);
            b->instance_destroy();
        }
        rise(prop_for(x - 8, y - 8, spr("spr_thrash_wheel"), 90), 1.2);
        rise(prop_for(x + 8, y - 8, spr("spr_thrash_wheel"), 90), 1.1);
    } else {
        obj_marker* egg = scr_dark_marker(x, y - sprite_height() / 2, spr("spr_eggbo_egg"));
        egg->depth = depth;
        scr_doom(*egg, 90);
        rise(egg, 1.2);
        const double wy = y - 8 + 8 * (active ? 1 : 0);
        obj_marker* l = prop_for(x - 8, wy, spr("spr_thrash_wheel"), 90);
        l->set_hspeed(16);
        // Negative friction makes the wheels gain speed as they part, where the touched egg's
        // wheels slow down.
        l->friction = -0.1;
        l->depth = depth + 10;
        obj_marker* r = prop_for(x + 8, wy, spr("spr_thrash_wheel"), 90);
        r->set_hspeed(-16);
        r->friction = -0.1;
        r->depth = depth - 10;
        ow::sound_x("snd_egg", 1, 1.4);
    }
    instance_destroy();
}

// In the hall this only sets `con`, and the next step() does the work. In other rooms the vase
// breaks and is destroyed at once.
void obj_queenvaseonwheels::user_event(int n) {
    if (n != 0) return;
    if (!in_room(kHall)) {
        eng::with<obj_controller_dw_mansion_east_1f_a>([](obj_controller_dw_mansion_east_1f_a& c) { c.triggered = 1; });
        image_index = 1;
        shatter_sound();
        obj_marker* m = scr_dark_marker(x, y, sprite_index);
        m->image_index = 1;
        m->depth = 800000;
        instance_destroy();
        return;
    }
    if (image_index == 0) con = type == 1 ? 9999 : 999;
}

void obj_queenvaseonwheels::alarm_event(int n) {
    if (n == 4) con += 1;
}

void obj_queenvaseonwheels::draw() {
    scr_depth(*this);
    // The wheels sit at y while rolling and 8 higher once `active` is false.
    const double wy = y - 8 + 8 * (active ? 1 : 0);
    const int wheel = spr("spr_thrash_wheel");
    eng::draw_sprite_ext(wheel, image_index, x - 8, wy, 1, 1, 0, eng::c_white, 1);
    draw_self();
    eng::draw_sprite_ext(wheel, image_index, x + 8, wy, 1, 1, 0, eng::c_white, 1);
    // The tilt is set after drawing, so it shows from the next draw. With the default amplitude it
    // appears only near the ends of the path, beyond 325 from `startX`.
    const double d = startX - x;
    image_angle = d > 325 ? 30 : d < -325 ? -30 : 0;
}

// ---- The butlers who push them ----

obj_tuxlet_potchaser::obj_tuxlet_potchaser() { sprite_index = spr("spr_npc_butler"); }

void obj_tuxlet_potchaser::create() {
    image_xscale = image_yscale = 2;
    scr_depth(*this);
}

// The sprite itself is the state: step() sets it, and the foot box, the sweat and the chase
// placement read it back.
bool obj_tuxlet_potchaser::fleeing() const { return sprite_index == spr("spr_npc_tuxlet_scared"); }

void obj_tuxlet_potchaser::step() {
    auto* v = eng::get<obj_queenvaseonwheels>(int(target));
    if (v) {
        const bool vase_right = v->going == "right";
        // He pushes while the vase rolls the way he faces and flees when it comes back. With `dir`
        // "right" and the vase at 500 going right, he stands at 480; when it turns left he runs
        // ahead of it at 380.
        const bool push = (dir == "left") != vase_right;
        sprite_index = spr(push ? "spr_npc_butler" : "spr_npc_tuxlet_scared");
        if (dir == "left") {
            image_xscale = push ? 2 : -2;
            x = v->x + (push ? 20 : 120);
        } else {
            image_xscale = push ? -2 : 2;
            x = v->x - (push ? 20 : 120);
        }
        y = v->y - (push ? 156 : 150);
        const double s = std::abs(v->tellspeed);
        image_speed = s < 3 ? s / 15 : 0.25;
    }
    const bool flee = fleeing();
    if (flee) {
        // The offsets mirror the 40-wide box around x: 30 to 70 becomes -71 to -31 when the sprite
        // is flipped, and 61 to 101 becomes -101 to -61.
        colX = image_xscale > 0 ? 30 : -71;
        colY = 116;
    } else {
        colX = image_xscale > 0 ? 61 : -101;
        colY = 122;
    }
    auto in_box = [&](double px, double py) {
        return px >= x + colX && px < x + colX + 40 && py >= y + colY && py < y + colY + 34;
    };
    bool hit = false;
    if (obj_mainchara* p = player()) hit = in_box(p->x + p->sprite_width() / 2, p->y + p->sprite_height() - 8);
    if (obj_caterpillarchara* c = eng::find<obj_caterpillarchara>())
        hit = hit || in_box(c->x + c->sprite_width() / 2, c->y + c->sprite_height() - 8);
    // Kept last because the call destroys this butler along with the others. The vases aren't
    // stopped by it.
    if (hit && in_room(kHall)) potchasers_give_chase(false);
}

void obj_tuxlet_potchaser::draw() {
    draw_self();
    // The timer runs 0 to 29 and the sweat shows for 0 to 15, so it blinks while he flees.
    sweattimer = std::fmod(sweattimer + 1, 30);
    if (sweattimer <= 15 && fleeing())
        eng::draw_sprite_ext(spr("spr_defeatsweat"), 0, x + 90, y - 2, image_xscale > 0 ? 2 : -2, 2, 0,
                             eng::c_white, 1);
}

void potchasers_give_chase(bool broken) {
    // The butlers are gathered first because the loop below creates and destroys instances. With
    // none left the call does nothing, so a second touch adds no more enemies.
    std::vector<obj_tuxlet_potchaser*> all;
    eng::with<obj_tuxlet_potchaser>([&](obj_tuxlet_potchaser& b) { all.push_back(&b); });
    for (obj_tuxlet_potchaser* b : all) {
        const bool flee = b->fleeing();
        const bool mirrored = b->image_xscale < 0;
        double ex = b->x, ey = b->y;
        if (flee) {
            // A flipped sprite extends to the left of x, hence the larger negative offsets. A
            // pushing butler flipped at 480 yields an enemy at 338.
            ex += mirrored ? -110 : -12;
            ey += 2;
        } else {
            ex += mirrored ? -142 : 24;
        }
        auto* e = eng::instance_create<obj_chaseenemy>(ex, ey);
        e->myencounter = 56;
        e->radius = 10000;
        e->alertcon = 0;
        e->eraser = 1;
        e->facing = 1;
        e->sprite_index = spr(broken ? "spr_npc_tuxlet_sweep_walk" : "spr_npc_tuxlet_sweep");
        e->touchsprite = spr("spr_npc_tuxlet_sweep");
        e->ignoresolid = broken ? 1 : 0;
        b->instance_destroy();
    }
}

void obj_controller_dw_mansion_east_2f_c::step() {
    eng::with<obj_chaseenemy>([](obj_chaseenemy& e) {
        // Eases enemies that start high in the hall downwards by 2 a step until they reach 170:
        // from 165 they pass 167 and 169 and stop at 171.
        if (e.y < 170) e.y = e.y + 2;
    });
}
