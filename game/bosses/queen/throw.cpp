/*
 * Plays one wire-cutting throw with a hub, its targets, an aimer and a runner. The hub drops in
 * and creates a target per visible wire; the aimer turns a button press into a flying runner; the
 * runner cuts what it touches and credits the hub through the target's maker id. The queen's phase
 * and wirescut set how many wires hang, and the cuts raise wirescut in turn. Battle text gates the
 * end: actcon becomes 35 once no writer is left.
 */
#include "game/bosses/queen/throw.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/sprite_query.h"
#include "engine/base/mathx.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/queen/obj_queen_enemy.h"
#include "game/bosses/queen/obj_ulwickplug_enemy.h"
#include "game/core/input.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queen_throw_controller) {}
VEL_REGISTER(obj_queen_throwtarget) {}
VEL_REGISTER(obj_queen_throwvrell) {}
VEL_REGISTER(obj_queen_vrellthrown) {}
VEL_REGISTER(obj_queen_akwenthrown) {}

namespace {

constexpr double kDeg = M_PI / 180;

// Replaces whatever text is up. The old writers go first, since the aimer and the runner both take
// "no writer left" as the sign to move on. With no queen the message is set but not started.
void battle_line(const char* text, const char* key) {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    global.typer = 6;
    global.fc = 0;
    msgsetloc(0, text, key);
    if (obj_queen_enemy* q = the_queen()) scr_battletext_default(*q);
}

// Mercy per cut: a phase's first set of wires is worth 25 in all.
double cut_worth(double phase) {
    const int p = std::clamp(eng::to_int(phase), 1, 4);
    // Phase p begins with p + 1 wires, so phase 1 gives 12.5 for each of two cuts and phase 4
    // gives 5 for each of five. A phase outside 1 to 4 is worth the same as the nearest of them.
    return 25.0 / double(p + 1);
}

}  // namespace

// ---- the hub --------------------------------------------------------------------------

void obj_queen_throw_controller::create() {
    placey = y;
    y -= 200;
    image_xscale = image_yscale = 2;
    sprite_index = spr("spr_queen_throw_hub");
    if (obj_queen_enemy* q = the_queen()) {
        depth = q->depth + 1;
        // Cuts made earlier lower the difficulty: phase 3 with one wire cut gives 2, the layout
        // with three wires.
        difficulty = q->phase - q->wirescut;
    }
}

void obj_queen_throw_controller::step() {
    if (laidout == 0) {
        laidout = 1;
        struct Wire {
            double dx, off;
        };
        static const Wire layouts[6][6] = {
            {{0, 0}},
            {{0, -2}, {0, -2}},
            {{-200, -8}, {0, 0}, {200, 8}},
            {{-180, -7}, {-60, 1}, {60, 1}, {180, 7}},
            {{-260, -10}, {-130, -5}, {0, 0}, {130, 4}, {260, 10}},
            {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        };
        const int d = eng::to_int(difficulty);
        // Rows 0 to 4 hold one to five wires. A difficulty outside them, such as -1 in phase 1
        // after two cuts, takes row 5: six wires straight up from the hub.
        const int row = d < 0 || d > 4 ? 5 : d;
        const int count = row == 5 ? 6 : row + 1;
        for (int i = 0; i < 6; ++i) {
            const size_t k = size_t(i);
            visiblevine[k] = i < count ? 1 : 0;
            x2[k] = x + layouts[row][i].dx;
            y2[k] = -400;
            x_offset[k] = layouts[row][i].off;
        }
    }
    timer += 1;
    for (size_t k = 0; k < 6; ++k) {
        x1[k] = x;
        y1[k] = y - 18;
    }
    if (con == 0) {
        // At timer 15 the hub has come down 360 and rests at placey + 160. The way up in con 2
        // starts from that same height, so the two formulas have to agree.
        y = placey - 200 + 360 * std::min(timer / 15, 1.0);
        if (timer >= 16) {
            con = 1;
            ysave = y;
            // Layout 1 hangs both wires on one line, so its targets get the same speed and phases
            // 110 apart. That is about 17.5 turns of the sine, which keeps them at opposite ends
            // of their swing while both move.
            const bool pair = eng::to_int(difficulty) == 1;
            int made = 0;
            for (size_t k = 0; k < 6; ++k) {
                if (visiblevine[k] != 1) continue;
                auto* t = eng::instance_create<obj_queen_throwtarget>(x, y);
                t->vineid = double(k);
                t->x_offset = x_offset[k];
                t->maker = id;
                t->ax = x1[k];
                t->ay = y1[k];
                t->bx = x2[k];
                t->by = y2[k];
                if (pair) {
                    t->siner = made == 0 ? 0 : 110;
                    t->n = 0.05;
                }
                ++made;
            }
        }
    } else if (con == 1) {
        siner += 0.4;
        y = ysave + 3 * std::sin(siner / 6);
    } else if (con == 2) {
        lerpintimer += 1;
        y = placey + 160 - 360 * std::min(lerpintimer / 15, 1.0);
        if (lerpintimer == 9)
            eng::with<obj_ulwickplug_enemy>([](obj_ulwickplug_enemy& h) {
                h.con = 2;
                h.timer = 0;
            });
        if (lerpintimer >= 15) {
            eng::with<obj_ulwickplug_enemy>([this](obj_ulwickplug_enemy& h) {
                // The mercy earned by the cuts is summed in the hub, so it has to be handed over
                // before the hub destroys itself.
                h.ulwickmercy = ulwickmercy;
                h.alarm[0] = 5;
            });
            instance_destroy();
        }
    }
}

void obj_queen_throw_controller::draw() {
    draw_self();
    const int wire = spr("spr_ulwickact_queen_wire");
    const double w = std::max(1, eng::sprite_get_width(wire)) * 2;
    for (size_t k = 0; k < 6; ++k) {
        if (visiblevine[k] != 1) continue;
        // Screen y grows downward, so the rise is negated here and the sine is subtracted again
        // below. A wire straight up comes out as 90.
        const double dir = std::atan2(-(y2[k] - (y - 18)), x2[k] - x) / kDeg;
        for (int i = 0; i < 40; ++i)
            eng::draw_sprite_ext(wire, 0, x + std::cos(dir * kDeg) * w * i, y - 18 - std::sin(dir * kDeg) * w * i, 2, 2, dir,
                                 eng::c_white, 1);
    }
}

// ---- the targets ------------------------------------------------------------------------

void obj_queen_throwtarget::create() {
    sprite_index = spr("spr_ulwick_plug_target");
    image_xscale = image_yscale = 0.2;
    image_speed = 0.5;
    image_index = eng::irandom(15);
    siner = eng::random(500);
    n = eng::random(0.075);
    depth = -5;
}

void obj_queen_throwtarget::step() {
    if (image_xscale < 1.4) image_xscale = image_yscale = image_xscale + 0.08;
    if (stopmoving == 0) {
        siner += 0.07 + n;
        // The sine carries the target between 0.015 and 0.265 of the way from the hub to the
        // wire's far end. x_offset is not part of x, so code that draws or touches the target has
        // to add it.
        const double f = 0.14 + std::sin(siner) / 8;
        x = ax + (bx - ax) * f;
        y = ay + (by - ay) * f;
    }
}

// Freezes the target and starts its burst. collided keeps the runner from counting the target
// again while it bursts, and it tells animation_end that this animation, unlike the idle one, is
// the last.
void obj_queen_throwtarget::cut() {
    collided = 1;
    stopmoving = 1;
    sprite_index = spr("spr_ulwick_plug_target_burst");
    image_index = 0;
    image_speed = 0.5;
}

void obj_queen_throwtarget::draw() {
    eng::draw_sprite_ext(int(sprite_index), image_index, x + x_offset, y, image_xscale, image_yscale, 0, image_blend,
                         image_alpha);
}

void obj_queen_throwtarget::animation_end() {
    if (collided == 1) instance_destroy();
}

// ---- the aimer --------------------------------------------------------------------------

namespace {

void show_figures(bool akwen) {
    eng::with<obj_herovrell>([](obj_herovrell& h) { h.visible = true; });
    eng::with<obj_herozunka>([](obj_herozunka& h) { h.visible = true; });
    if (akwen) eng::with<obj_heroakwen>([](obj_heroakwen& h) { h.visible = true; });
}

void clear_throw() {
    eng::with<obj_queen_throwvrell>([](obj_queen_throwvrell& a) { a.instance_destroy(); });
    eng::with<obj_queen_throwtarget>([](obj_queen_throwtarget& t) { t.instance_destroy(); });
}

// A cut target lives on until its burst has played, so testing whether targets exist would not do;
// collided decides.
bool uncut_target_left() {
    bool left = false;
    eng::with<obj_queen_throwtarget>([&](obj_queen_throwtarget& t) {
        if (t.collided == 0) left = true;
    });
    return left;
}

}  // namespace

void obj_queen_throwvrell::create() {
    sprite_index = spr("spr_zunkab_throwvrell");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    kx = camerax() + 184;
    ky = cameray() + 170;
    depth = -10;
    if (obj_queen_enemy* q = the_queen(); q && q->throwX == 1) {
        throwXcon = 1;
        eng::with<obj_heroakwen>([](obj_heroakwen& h) { h.visible = false; });
    }
}

void obj_queen_throwvrell::step() {
    obj_queen_enemy* q = the_queen();
    if (ending == 1) {
        if (!eng::exists<obj_writer>()) {
            if (q) q->actcon = 35;
            instance_destroy();
        }
        return;
    }
    if (throwXcon == 2) {
        // Akwen comes down into Zunka's arms once Vrell is home and the text is read.
        setupy = std::max(0.0, setupy - 4);
        // The lookup by id comes back empty once Vrell has destroyed himself at home. setupy needs
        // 13 steps from 50 to 0, so Akwen is not ready sooner than that even if he is quick.
        if (setupy <= 0 && !eng::exists<obj_writer>() && !eng::get<obj_queen_vrellthrown>(int(runner))) {
            sprite_index = spr("spr_zunkab_throwakwenready");
            image_index = 0;
            image_speed = 0;
            throwcon = 1;
            angledraw = 1;
            throwalpha = 0;
            throwXcon = 3;
        }
    }
    // Follows the switch to 3 within the same step and returns before the button is read, so Akwen
    // cannot be thrown at nothing. The ending flag then waits for the text.
    if (throwXcon == 3 && !uncut_target_left()) {
        // Vrell cut them all: nothing is left for Akwen.
        show_figures(true);
        eng::with<obj_queen_throwtarget>([](obj_queen_throwtarget& t) { t.instance_destroy(); });
        ending = 1;
        return;
    }
    if (throwcon != 1) return;
    // With aimact set the player steers by holding up or down; otherwise the angle sweeps by
    // itself. Both keep to -2 through 42, which is 22 steps from one end to the other.
    if (q && q->aimact > 0) {
        if (up_h() && angle < 42) angle += 2;
        if (down_h() && angle > -2) angle -= 2;
    } else {
        angle += anglespeed;
        if (angle >= 42) anglespeed = -2;
        if (angle <= -2) anglespeed = 2;
    }
    throwalpha = std::min(1.0, throwalpha + 0.125);
    if (button3_p()) {
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        sprite_index = spr("spr_zunkab_attack_unarmed");
        image_index = 0;
        image_speed = 0.5;
        bt::sound("snd_zipcoil_throw");
        angledraw = 0;
        throwcon = 2;
        obj_queen_vrellthrown* r = nullptr;
        if (throwXcon == 3) {
            r = eng::instance_create<obj_queen_akwenthrown>(kx - 20, ky - 20);
            throwXcon = 4;
        } else {
            r = eng::instance_create<obj_queen_vrellthrown>(kx, ky);
            if (throwXcon == 1) {
                // Without this mark Vrell would clear the aimer and the targets on his return, and
                // Akwen's throw needs both.
                r->firstofpair = 1;
                throwXcon = 2;
            }
        }
        runner = r->id;
        r->motion_set(angle, mypower);
        r->gravity = throwgravity;
        r->gravity_direction = 270;
        r->image_angle = angle;
    }
}

void obj_queen_throwvrell::draw() {
    if (throwcon == 2 && image_index >= 5) {
        image_index = 5;
        image_speed = 0;
    }
    draw_self();
    if (throwXcon == 1 || throwXcon == 2) {
        // Akwen waits above, greyed until it is her turn.
        const eng::Color tint = throwXcon == 1 ? eng::Color(0x808080) : eng::c_white;
        eng::draw_sprite_ext(spr("spr_zunkab_throwakwenready_setup"), 0, x, y - setupy, image_xscale, image_yscale, 0,
                             tint, image_alpha);
    }
    if (angledraw != 1) return;
    const double c = std::cos(angle * kDeg), s = std::sin(angle * kDeg);
    eng::draw_set_alpha(throwalpha);
    eng::draw_set_colour(eng::Color(0xFF7F7F));
    double lx = 0, ly = 0;
    for (int t = 0; t <= 22; t += 2) {
        // The dots preview the flight: 30 pixels a step along the angle, plus a fall of 1 at t 0,
        // 6 at t 2 and 276 at t 22 under gravity 1. The 30 repeats the default of mypower, so a
        // change of one needs the other.
        const double drop = (t + 1) * (t + 2) / 2.0 * throwgravity;
        const double px = kx + 30 * c * t, py = ky - 30 * s * t + drop;
        eng::draw_circle(px, py, 4, false);
        if (t > 0) eng::draw_line_width(lx, ly, px, py, 2);
        lx = px;
        ly = py;
    }
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    eng::draw_sprite_ext(spr("spr_zipcoil_throwarrow"), 0, kx, ky, 2, 2, angle, eng::Color(0x0000FF), throwalpha);
}

// ---- the thrown heroes ------------------------------------------------------------------

void obj_queen_vrellthrown::create() {
    sprite_index = spr("spr_vrellb_thrown");
    image_xscale = image_yscale = 2;
    xx = camerax();
    yy = cameray();
    depth = -20;
}

void obj_queen_akwenthrown::create() {
    obj_queen_vrellthrown::create();
    hero = 1;
    sprite_index = spr("spr_akwenb_thrown");
}

eng::Instance* obj_queen_vrellthrown::home_figure() const {
    if (hero == 1) return eng::find<obj_heroakwen>(0);
    return eng::find<obj_herovrell>(0);
}

void obj_queen_vrellthrown::step() {
    obj_queen_enemy* q = the_queen();
    eng::Instance* fig = home_figure();
    if (con == 0) {
        image_angle = direction();
        // Touching a target not cut yet cuts it; the runner flies on.
        eng::with<obj_queen_throwtarget>([&](obj_queen_throwtarget& t) {
            if (t.collided == 1) return;
            // The reach is 36 pixels either way around the place where the target is drawn. Two
            // targets within reach are both cut in the same step.
            if (std::abs(t.x + t.x_offset - x) > 36 || std::abs(t.y - y) > 36) return;
            if (eng::Instance* sl = bt::make("obj_slashEffect", t.x, t.y)) {
                sl->image_angle = image_angle + 45;
                sl->image_xscale = sl->image_yscale = 1;
                sl->depth = t.depth - 1;
            }
            if (q) {
                q->wirescut += 1;
                if (auto* hub = eng::get<obj_queen_throw_controller>(int(t.maker))) hub->ulwickmercy += cut_worth(q->phase);
            }
            t.cut();
            battle_line("* The wire was cut!/%", "obj_queen_enemy_slash_Step_0_gml_131_0");
            bt::sound("snd_queen_wirecut");
            collided = 1;
        });
        // Beyond the right or top edge the flight is over. Speed and gravity are cleared so that
        // the run home, from 40 pixels left of the view, moves by its own 20 pixels a step.
        if (x > camerax() + 700 || y < cameray() - 40) {
            set_speed(0);
            gravity = 0;
            x = camerax() - 40;
            y = fig ? fig->y : cameray() + 200;
            sprite_index = spr(hero == 1 ? "spr_akwen_idle" : "spr_vrellb_idle");
            image_angle = 0;
            con = 10;
        }
    } else if (con == 10) {
        x += 20;
        const double home = fig ? fig->x - 10 : camerax() + 100;
        if (x >= home) {
            // collided is this runner's own flag, so Akwen can miss in a double throw in which
            // Vrell did cut a wire.
            if (collided == 0) battle_line("* Missed!/%", "obj_queen_enemy_slash_Step_0_gml_132_0");
            if (firstofpair == 1) {
                // Akwen's throw is still to come; only Vrell is back.
                eng::with<obj_herovrell>([](obj_herovrell& h) { h.visible = true; });
                instance_destroy();
                return;
            }
            show_figures(hero == 1);
            visible = false;
            clear_throw();
            // clear_throw has removed the aimer, so the runner stays on unseen to end the ACT when
            // the text is gone.
            con = 11;
        }
    } else if (con == 11) {
        if (!eng::exists<obj_writer>()) {
            if (q) q->actcon = 35;
            instance_destroy();
        }
    }
}

void obj_queen_vrellthrown::draw() {
    if (eng::Instance* fig = home_figure())
        if (y > cameray() + 240) depth = fig->depth + 1000;
    draw_self();
}
