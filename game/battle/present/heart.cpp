/*
 * Moves the battle heart, fires its shots in yellow mode and flies it between Vrell and the box.
 * obj_moveheart travels for flytime steps and then creates obj_heart, whose step reads the
 * buttons, resolves walls, limits the move, publishes the screen position in globals and lastly
 * tests for bullets. The yellow logic runs inside that step, after the move, and carries its
 * charge from one step to the next in z_hold, which draw reads too. obj_returnheart makes the trip
 * back, aimed by battle_heart_home.
 */
#include "game/battle/present/heart.h"

#include <algorithm>
#include <cmath>
#include "engine/core/collision.h"
#include "engine/base/diag.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/present_util.h"
#include "game/battle/present/yheart.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/core/view.h"

VEL_REGISTER(obj_heart) {}
VEL_REGISTER(obj_moveheart) {}
VEL_REGISTER(obj_returnheart) {}
VEL_REGISTER(obj_heartmarker) {}

namespace {
const eng::TypeInfo& solid_family() { return obj_battlesolid::static_type(); }
bool blocked(eng::Instance& h, double x, double y) { return eng::place_meeting(h, x, y, solid_family()); }
// Takes one off the size of a step and keeps its sign: 4 gives 3, -2 gives -1. The wall loops
// count on whole numbers, because 0.5 would turn into -0.5 and back and never reach 0.
double shorten(double v) { return v > 0 ? v - 1 : v < 0 ? v + 1 : 0; }

eng::Instance* boss_named(const char* name) { return find_named(name); }
// A missing boss and a field that is not a number both read as 0, the same as a boss with no big
// shots left.
double boss_num(eng::Instance* b, const char* f) {
    if (!b) return 0;
    eng::Value v = b->field(f);
    return v.is_number() ? v.num() : 0;
}
void heart_burst(double x, double y) {
    if (!eng::instance_create("obj_heartburst", x, y)) eng::report_not_built("obj_heartburst");
}
}  // namespace

// The boxing controller is asked first, so it decides the spot even while Vrell's hero exists. On
// false neither output is written and the caller supplies its own target.
bool battle_heart_home(double& hx, double& hy) {
    if (eng::Instance* box = find_named("o_boxingcontroller")) {
        hx = box->x;
        hy = box->y - 110;
        return true;
    }
    if (auto* v = eng::find<obj_herovrell>()) {
        hx = v->x + 10;
        hy = v->y + 40;
        return true;
    }
    return false;
}

obj_heart::obj_heart() { sprite_index = bp::spr("spr_heart"); }

void obj_heart::create() {
    global.sp = 4;
    wspeed = global.sp;
    canmove = 1;
    color = 0;
    image_speed = 0;
    if (eng::Instance* g = eng::instance_create("obj_grazebox", x + 10, y + 10)) grazebox = g->id;
    else eng::report_not_built("obj_grazebox");
    // A button already held when the heart appears does not slow it; step lifts this once the
    // button is let go.
    disableslow = button2_h() ? 1 : 0;
}

void obj_heart::step() {
    double px = 0, py = 0;
    const bool L = left_h(), R = right_h(), U = up_h(), D = down_h();
    if (canmove) {
        if (R) px = wspeed;
        if (L) px = -wspeed;
        if (D) py = wspeed;
        if (U) py = -wspeed;
    }
    if (button2_h() && global.flag[velflags::noslowmove] == 0 && disableslow == 0) {
        // Halved and rounded up: 5 gives 3 right or down, 2 left or up.
        px = std::ceil(px / 2);
        py = std::ceil(py / 2);
    }
    if (!button2_h() || global.flag[velflags::noslowmove] != 0) disableslow = 0;

    // A sideways step into a wall first tries to slide along it. Offsets run from wspeed down to
    // 1, up before down, and never against a held vertical key; the first free spot moves y at
    // once and cancels py. With no free offset, px shrinks a pixel at a time until it fits.
    if (px != 0 && blocked(*this, x + px, y)) {
        for (double g = wspeed; g >= 1; --g) {
            if (!D && !blocked(*this, x + px, y - g)) {
                y -= g;
                py = 0;
                break;
            }
            if (!U && !blocked(*this, x + px, y + g)) {
                y += g;
                py = 0;
                break;
            }
        }
        while (px != 0 && blocked(*this, x + px, y)) px = shorten(px);
    }
    // The same slide for the vertical step, skipped when the block above has already replaced py
    // with its nudge.
    if (py != 0 && blocked(*this, x, y + py)) {
        for (double g = wspeed; g >= 1; --g) {
            if (!R && !blocked(*this, x - g, y + py)) {
                x -= g;
                px = 0;
                break;
            }
            if (!L && !blocked(*this, x + g, y + py)) {
                x += g;
                px = 0;
                break;
            }
        }
        while (py != 0 && blocked(*this, x, y + py)) py = shorten(py);
    }
    // Each axis may be free alone while the diagonal hits a corner, so both are shortened
    // together: (4, 4) becomes (3, 3), and (4, 2) blocked twice becomes (2, 0).
    while ((px != 0 || py != 0) && blocked(*this, x + px, y + py)) {
        px = shorten(px);
        py = shorten(py);
    }
    if (blocked(*this, x + px, y + py)) px = py = 0;

    const double w = sprite_width(), h = sprite_height();
    // The step is limited, not the position. With the camera at 0, a heart 20 high and boundaryup
    // 0, y stops at 300; a boundaryup of 10 lets it go down to 310.
    px = std::min(px, camerax() + 640 - w - x);
    px = std::max(px, -x);
    py = std::max(py, -y);
    py = std::min(py, cameray() + 320 - h + boundaryup - y);
    x += px;
    y += py;

    if (dmgnoise == 1) {
        dmgnoise = 0;
        bp::sfx_restart("snd_hurt1");
    }
    global.inv -= 1;
    if (global.inv > 0) image_speed = 0.25;
    else {
        image_speed = 0;
        image_index = 0;
    }
    global.heartx = x + 2 - camerax();
    global.hearty = y + 2 - cameray();

    if (color == 1) yellow_step();

    // Touching a bullet that hurts runs its hit; the bullet and the damage rule decide.
    if (eng::TypeInfo* cb = eng::type_find("obj_collidebullet")) {
        // A hit may destroy or deactivate bullets later in the snapshot, so each is checked just
        // before its overlap test.
        for (eng::Instance* b : eng::world().snapshot(cb))
            if (b->is_alive() && b->is_active() && eng::instances_overlap(*this, *b))
                b->user_event(uev::bullet::heart_hit);
    }
}

// Runs on the charge worked out at the end of the previous step: z_hold is renewed only near the
// bottom, so on the release step it still tells how long the button was held. Moving that update
// up would lose the charged shots.
void obj_heart::yellow_step() {
    wspeed = 5;
    if (chargeshot_delay > 0) chargeshot_delay -= 1;
    eng::Instance* boss = boss_named("obj_jubbert_neo_enemy");
    const bool released = button1_r();
    // A tap fires on the press; letting go of a partial charge (z_hold 10 to 39) fires once more.
    // Big shots are the same type, so they count towards the limit of three.
    if ((button1_p() || (released && z_hold >= 10 && z_hold < 40)) &&
        eng::count<obj_yheart_shot>() < 3 && chargeshot_delay == 0) {
        eng::instance_create<obj_yheart_shot>(x + 10, y + 10);
        bp::sfx("snd_heartshot");
    }
    if (z_hold == 20) {
        chargeshot_sound = snd_loop(snd_find("snd_chargeshot_charge"));
        snd_pitch(chargeshot_sound, 0.1);
        snd_volume(chargeshot_sound, 0, 0);
        snd_volume(chargeshot_sound, 0.3, 20);
    }
    if (z_hold >= 20 && z_hold < 40) snd_pitch(chargeshot_sound, 0.1 + (z_hold - 20) / 20);
    // Set again on each step, because step puts image_index back to 0 whenever global.inv is not
    // above 0.
    if (z_hold >= 40) image_index = 2;
    bool fired_big = false;
    if (released && z_hold >= 40) {
        fired_big = true;
        snd_stop(chargeshot_sound);
        bp::sfx("snd_chargeshot_fire");
        auto* s = eng::instance_create<obj_yheart_shot>(x + 10, y + 10);
        s->big = 1;
        s->sprite_index = bp::spr("spr_yheart_bigshot");
        s->set_hspeed(4 * f);
        s->friction = -0.2 * f;
        s->image_alpha = 0.5;
        s->image_xscale = 0.1;
        s->image_yscale = 2;
        z_hold = 0;
        chargeshot_delay = 5;
        image_index = 0;
        chargeshotcount += 1;
        double speed = 8, a = eng::random(45);
        if (boss) {
            boss->set_var("bigshotused", eng::Value(1.0));
            // Read before the decrement, so the last stored charge still gives the fast shot: a
            // count of 1 sets hspeed to 20 with f at 2, drops to 0 and plays the ending.
            double left = boss_num(boss, "bigshotcount");
            if (left > 0) {
                s->set_hspeed(10 * f);
                s->trail = 1;
                left -= 1;
                boss->set_var("bigshotcount", eng::Value(left));
                if (left == 0) {
                    eng::instance_create<obj_supercharge_end>(x, y);
                    bp::sfx("snd_supercharge_end");
                    speed = 16;
                    for (int i = 0; i < 8; ++i, a += 45) {
                        auto* p = eng::instance_create<obj_yheart_jneo_particle>(x + 10, y + 10);
                        p->image_xscale = 2 + eng::random(2);
                        p->image_yscale = 2 + eng::random(2);
                        p->motion_set(a + eng::random(15), speed);
                        p->friction = 0.8;
                    }
                    speed = 0;
                }
            }
        }
        if (speed > 0) {
            for (int i = 0; i < 8; ++i, a += 45) {
                auto* p = eng::instance_create<obj_yheart_jneo_particle>(x + 10, y + 10);
                p->motion_set(a + eng::random(15), speed);
                p->friction = 0.8;
            }
        }
    }
    if (button1_h()) {
        // Stored big shots double the rate: full charge (z_hold 40) takes 10 held steps instead of
        // 20.
        z_hold_f += boss && boss_num(boss, "bigshotcount") > 0 ? 2 : 1;
    } else {
        z_hold_f = 0;
        snd_stop(chargeshot_sound);
    }
    z_hold = 2 * z_hold_f;
    if (z_hold >= 15) z_charge = std::min(z_hold - 15, 35.0);
    // Big shots fired one after another count up; a charge let go early starts the count
    // again, so the boss answers only a run of big shots.
    if (released && !fired_big) chargeshotcount = 0;
    if (fired_big && chargeshotcount > 1 && boss) boss->user_event(4);
}

void obj_heart::draw() {
    if (color == 1) {
        const int spr = sprite_index;
        const double n = z_hold - 35;
        if (n >= 0) {
            double s = std::fabs(std::sin(n / 10));
            eng::draw_sprite_ext(spr, 0, x - 10 * s, y - 10 * s, 1 + s, 1 + s, 0, eng::c_white, 0.3);
            s = std::fabs(std::sin(n / 14));
            eng::draw_sprite_ext(spr, 0, x - 2 - 10 * s, y - 2 - 10 * s, 1.2 + s, 1.2 + s, 0,
                                 eng::c_white, 0.3);
        }
        if (z_hold >= 15) {
            z_charge = std::min(z_hold - 15, 35.0);
            for (int i = 0; i < 4; ++i) {
                // Four marks spiral in as the charge grows. At z_hold 30, z_charge is 15: they
                // stand 20 pixels out, turned by 75 degrees. From z_hold 50 the distance is 0.
                const double ang = i * 90 + 5 * z_charge, dist = 35 - z_charge;
                const double r = ang * M_PI / 180;
                eng::draw_sprite_ext(bp::spr("spr_yheart_charge"), 0, x + 9 - std::sin(r) * dist,
                                     y + 10 - std::cos(r) * dist, 4 - 2 * z_charge / 35,
                                     4 - 2 * z_charge / 35, 0, eng::c_white, z_charge / 5);
            }
        }
        eng::Instance* boss = boss_named("obj_jubbert_neo_enemy");
        if (boss && boss_num(boss, "bigshotcount") > 0) {
            superchargetimer += 1;
            double s = std::fabs(std::sin(superchargetimer / 10));
            eng::draw_sprite_ext(spr, 0, x - 10 * s, y - 10 * s, 1 + s, 1 + s, 0, 0x40A0FF, 0.5);
            s = std::fabs(std::sin(n / 14));
            eng::draw_sprite_ext(spr, 0, x - 2 - 10 * s, y - 2 - 10 * s, 1.2 + s, 1.2 + s, 0,
                                 0x40A0FF, 0.5);
        }
    }
    draw_self();
}

// Both ways out stop the charge loop, which would otherwise play on without the heart.
void obj_heart::destroy() { snd_stop(chargeshot_sound); }
void obj_heart::cleanup() { snd_stop(chargeshot_sound); }

obj_moveheart::obj_moveheart() { sprite_index = bp::spr("spr_heart"); }

void obj_moveheart::create() {
    image_speed = 0;
    // The flight starts at Vrell (the robot in the boxing fight), wherever it was made.
    if (eng::Instance* box = find_named("o_boxingcontroller")) {
        x = box->x + 4;
        y = box->y - 120;
    } else if (auto* v = eng::find<obj_herovrell>()) {
        x = v->x + 10;
        y = v->y + 40;
    }
    xstart = x;
    ystart = y;
    image_alpha = 0;
    // A marker wins over the box, and the box over the middle of the screen. Taking off 10 turns a
    // centre into the heart's corner: a box at (320, 170) gives (310, 160).
    if (auto* m = eng::find<obj_heartmarker>()) {
        distx = m->x;
        disty = m->y;
    } else if (auto* b = eng::find<obj_growtangle>()) {
        distx = b->x - 10;
        disty = b->y - 10;
    } else {
        distx = camerax() + 310;
        disty = cameray() + 160;
    }
    heart_burst(x, y);
    // Needs the final start and target. Distance over flytime sets the speed: 160 pixels in 8
    // steps is 20 a step.
    motion_set(eng::point_direction(x, y, distx, disty),
               eng::point_distance(x, y, distx, disty) / flytime);
}

void obj_moveheart::step() {
    timer += 1;
    image_alpha = std::min(1.0, image_alpha + 0.334);
    if (timer >= flytime) {
        x = distx;
        y = disty;
        set_speed(0);
        if (!eng::exists<obj_heart>()) eng::instance_create<obj_heart>(x, y);
        instance_destroy();
    }
}

obj_returnheart::obj_returnheart() { sprite_index = bp::spr("spr_heart"); }

void obj_returnheart::create() {
    image_speed = 0;
    if (!battle_heart_home(distx, disty)) {
        // Without a home the target is its own position: the speed is 0, and it bursts on the spot
        // after flytime steps.
        distx = x;
        disty = y;
    }
    motion_set(eng::point_direction(x, y, distx, disty),
               eng::point_distance(x, y, distx, disty) / flytime);
}

void obj_returnheart::step() {
    timer += 1;
    if (timer >= flytime) {
        x = distx;
        y = disty;
        set_speed(0);
        heart_burst(x, y);
        instance_destroy();
    }
}

bool heart_centre(double& hx, double& hy) {
    obj_heart* h = eng::find<obj_heart>();
    if (!h) return false;
    hx = h->x + 8;
    hy = h->y + 8;
    return true;
}
