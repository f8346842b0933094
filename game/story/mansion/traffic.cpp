/*
 * Runs the street crossing hall from the first step to the cleared state. The controller prepares
 * the room, keeps a car generator going on the last road while the player is there, and waits for
 * its victory flag. The mouse button sets that flag. From then on the controller stops the
 * traffic, opens a hole, sends out five mice and swaps each car they touch for a running one, then
 * frees the player once the mice are gone. The done flag makes later visits start with the hall
 * already clear.
 */
#include "game/story/mansion/traffic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/collision.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/fx/forcefield.h"
#include "game/fx/mansion_props.h"
#include "game/hazards/traffic/traffic.h"
#include "game/hazards/virus.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

using namespace velflags;

VEL_REGISTER(obj_controller_mansion_traffic) {}
VEL_REGISTER(obj_mouse_traffic) {}
VEL_REGISTER(obj_dw_mansion_traffic_overhang) {}
VEL_REGISTER(obj_mouseTrigger) {}

namespace {
// Both the start and the stop of the last road's generator test against this x, so exactly one of
// them applies at a given position.
constexpr double last_road_x = 1246;

// A name that the room has no layer for gives a negative id and is skipped.
void show_layer(const char* name, bool on) {
    const int id = eng::layer_get_id(name);
    if (id >= 0) eng::layer_set_visible(id, on);
}

// Nobody is on a road any more: the triggers leave the room.
void roads_away() {
    // The triggers are moved to twice the room's width and height, outside its bounds, rather than
    // destroyed.
    auto& w = eng::world();
    eng::with<obj_traffic_road_trigger>([&](obj_traffic_road_trigger& r) {
        r.x = w.room_width() * 2;
        r.y = w.room_height() * 2;
    });
}

template <class T>
void destroy_all() {
    eng::with<T>([](T& i) { i.instance_destroy(); });
}

}  // namespace

// ---- Controller ----

void obj_controller_mansion_traffic::create() {
    depth = 5102;
    visible = true;
}

// Sets the hall to one of two states. If the traffic was already beaten, the hazards, switches and
// button are removed, the hidden layers are shown and the controller destroys itself. Otherwise
// those layers stay hidden, the stanchions are removed and the checkpoints are stretched.
void obj_controller_mansion_traffic::room_begin() {
    show_layer("HIDDEN_PATH", false);
    show_layer("TRAFFIC_JAM", false);
    if (flag(mansiontrafficdone) == 1) {
        eng::with<obj_mansion_art_frame>([](obj_mansion_art_frame& f) {
            if (f.image_index == 0) f.image_index = 3;
        });
        roads_away();
        destroy_all<obj_traffic_car_generator>();
        destroy_all<obj_mouseTrigger>();
        destroy_all<obj_traffic_switch>();
        while (eng::Instance* sign = find_named("obj_cybercity_bg_sign")) sign->instance_destroy();
        show_layer("HIDDEN_PATH", true);
        show_layer("TRAFFIC_JAM", true);
        show_layer("SPRITES_Alcoves_2", false);
        instance_destroy();
        return;
    }
    destroy_all<obj_mansion_stanchion>();
    checkpoints_full_height();
}

// The hall is far taller than the view, and at room start the view still stands at its top:
// a checkpoint stretched from there down a view's worth would stop short of the walkway, so a
// hit would leave the party where it was struck. Each checkpoint's column runs the whole hall.
void obj_controller_mansion_traffic::checkpoints_full_height() {
    const double h = eng::world().room_height();
    eng::with<obj_charmarker>([&](obj_charmarker& m) {
        // Dividing by the current scale gives the unscaled height, from which the new scale
        // follows. A sprite 40 high drawn at scale 2 gives 80 / 2 = 40, and a hall 1600 high then
        // needs a scale of 40. The small minimum avoids dividing by zero, and a marker without
        // height is left alone.
        const double tall = m.sprite_height() / std::max(1e-9, std::abs(m.image_yscale));
        if (tall <= 0) return;
        m.y = 0;
        m.image_yscale = h / tall;
    });
}

// Keeps at most one generator alive, tracked by carGen. Reaching x 1246 creates it and stepping
// back below removes it, so crossing the line repeatedly does not pile generators up. After the
// victory no new one is made.
void obj_controller_mansion_traffic::last_road() {
    obj_mainchara* p = player();
    if (!p) return;
    if (p->x >= last_road_x && !eng::instance_exists(int(carGen)) && !victory) {
        auto* g = eng::instance_create<obj_traffic_car_generator>(1241, 120);
        g->image_xscale = g->image_yscale = 2;
        g->group = 0;
        g->gen_rate = 5;
        g->timer = -5;
        g->gen_speed = 12;
        g->car_sprite = spr("spr_traffic_car");
        g->skipEvery = 0;
        g->walking = 0;
        g->speedadjust = 1;
        g->alwayswalking = 1;
        g->prepopulate = 0;
        carGen = g->id;
    }
    if (p->x < last_road_x && eng::instance_exists(int(carGen))) {
        safe_delete(carGen);  // its cars walk on
        carGen = eng::noone;
    }
}

// Runs on every step after the victory. Resetting animsiner each time holds the cars' animation at
// its start, and a car that touches a mouse is replaced by a runner.
void obj_controller_mansion_traffic::scare_cars() {
    eng::with<obj_traffic_car>([&](obj_traffic_car& c) {
        c.animsiner = 0;
        if (!eng::place_meeting<obj_mouse_traffic>(c, c.x, c.y)) return;
        auto* run = eng::instance_create<obj_traffic_car_run>(c.x - 11, c.y + 68);
        hitcount += 1;
        // Every second runner gets dir 1: the first hit leaves the count at 1 and the default
        // direction, the second makes it 2 and changes it.
        if (std::fmod(hitcount, 2) == 0) run->dir = 1;
        c.instance_destroy();  // gone at once, so a second mouse finds nothing to scare
    });
}

// A small state machine on con: 0 stops the traffic, 1 plays the mice by timer, 2 gives control
// back, and 3 is the resting state where nothing more happens.
void obj_controller_mansion_traffic::ending() {
    if (con == 0) {
        // The flag is set at the start of the ending, so the win already counts while the mice are
        // still running.
        set_flag(mansiontrafficdone, 1);
        global.interact = interact::scene;
        obj_mainchara* p = player();
        const double py = p ? p->y : 0;
        const double vx = camerax(), vy = cameray();
        eng::with<obj_traffic_car>([&](obj_traffic_car& c) {
            // Cars level with or above the player and right of x 1160 stop and wait for the mice.
            // The others drive off downwards at 8 per step.
            if (c.y <= py && c.x > 1160) {
                c.active = 0;
            } else {
                c.set_vspeed(8);
            }
            // Only cars within 100 pixels of the 640 by 480 view are kept. With the view's left
            // edge at 800, that means x from 700 to 1540. The mice need not reach cars nobody can
            // see.
            if (c.x < vx - 100 || c.x > vx + 740 || c.y < vy - 100 || c.y > vy + 580) c.instance_destroy();
        });
        destroy_all<obj_traffic_car_generator>();
        carGen = eng::noone;
        timer = 0;
        con = 1;
        return;
    }
    if (con == 1) {
        timer += 1;
        // The hole starts on frame 5 and goes through 4, 3, 2, 1 and 0 at timer 2 to 6. Timer 50
        // to 54 runs it back up to 5 before it is deleted at 55.
        if (timer == 1) {
            auto* h = eng::instance_create<obj_marker>(1400, 1360);
            h->sprite_index = spr("spr_mansion_mousehole");
            h->image_xscale = h->image_yscale = 2;
            h->image_speed = 0;
            h->image_index = 5;
            scr_depth(*h);
            hole = h->id;
        } else if (timer >= 2 && timer <= 6) {
            if (auto* h = eng::get<obj_marker>(int(hole))) h->image_index = 6 - timer;
        }
        if (timer == 15) {
            auto* t = eng::instance_create<obj_marker>(1420, 1380);
            t->sprite_index = spr("spr_holemouse_tail");
            t->image_xscale = t->image_yscale = 2;
            t->image_angle = -90;
            scr_depth(*t);
            mousetail = t->id;
            auto* m = eng::instance_create<obj_marker>(1418, 1380);
            m->sprite_index = spr("spr_holemouse");
            m->image_xscale = m->image_yscale = 2;
            scr_depth(*m);
            mouse1 = m->id;
            ow::sound("snd_mouse_squeak");
        }
        // The still mouse and its tail give way to the first running mouse. Four more follow at
        // 35, 40, 45 and 50, five in all.
        if (timer == 30) {
            safe_delete(mousetail);
            safe_delete(mouse1);
            mousetail = mouse1 = eng::noone;
            eng::instance_create<obj_mouse_traffic>(1420, 1390);
        }
        if (timer == 35 || timer == 40 || timer == 45 || timer == 50) {
            eng::instance_create<obj_mouse_traffic>(1420, 1390);
            ow::sound("snd_mouse_squeak");
        }
        if (timer >= 50 && timer <= 54) {
            if (auto* h = eng::get<obj_marker>(int(hole))) h->image_index = h->image_index + 1;
        }
        if (timer == 55) {
            safe_delete(hole);
            hole = eng::noone;
        }
        // Without the timer test this would be true before the first mouse exists and the ending
        // would be skipped. The last mouse is made at 50, so after that an empty room really means
        // they have all left.
        if (timer > 50 && !eng::exists<obj_mouse_traffic>()) con = 2;
        return;
    }
    if (con == 2) {
        roads_away();
        global.interact = interact::free;
        global.facing = 0;
        con = 3;
    }
}

void obj_controller_mansion_traffic::step() {
    // The setup waits for the first step. room_begin may destroy the controller, so the check that
    // follows keeps a finished hall from going on to last_road and getting a new generator.
    if (!started) {
        started = true;
        room_begin();
        if (!is_alive()) return;
    }
    if (con < 3) last_road();
    if (!victory) return;
    scare_cars();
    ending();
}

void obj_controller_mansion_traffic::draw() {
    // Darkens two strips with black at 75 percent. Alpha and colour are shared drawing state, so
    // both are put back for whatever is drawn next.
    eng::draw_set_alpha(0.75);
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(640, 250, 1040, 320, false);
    eng::draw_rectangle(1240, 250, 1320, 320, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

// ---- The running mice ----

void obj_mouse_traffic::create() {
    sprite_index = spr("spr_holemouse");
    image_xscale = image_yscale = 2;
    image_speed = 0;
}

// Runs three legs by con: down to y 1440, left to x 1280, then up until 40 pixels above the view.
// Each corner is clamped because steps of 12 overshoot: from 1390 the fifth step gives 1450, which
// becomes 1440.
void obj_mouse_traffic::step() {
    scr_depth(*this);
    if (y < cameray() - 40) {
        instance_destroy();
        return;
    }
    if (con == 0) {
        y += spd;
        if (y >= 1440) {
            y = 1440;
            con = 1;
        }
    } else if (con == 1) {
        x -= spd;
        if (x <= 1280) {
            x = 1280;
            con = 2;
        }
    } else {
        y -= spd;
    }
}

void obj_mouse_traffic::draw() {
    anim += 0.25;
    // One angle for each leg: down, left, up. Tail and body share it along with the position and
    // frame, so they turn together.
    const double angle = con == 0 ? -90 : con == 1 ? -180 : -270;
    eng::draw_sprite_ext(spr("spr_holemouse_tail"), anim, x, y, 2, 2, angle, eng::c_white, 1);
    eng::draw_sprite_ext(sprite_index, anim, x, y, 2, 2, angle, eng::c_white, 1);
}

// ---- The overhang ----

obj_dw_mansion_traffic_overhang::obj_dw_mansion_traffic_overhang() {
    sprite_index = spr("spr_dw_mansion_traffic_overhang");
}

void obj_dw_mansion_traffic_overhang::create() {
    image_xscale = image_yscale = 2;
    scr_depth(*this);
    // The barrier's depth is taken from this object's own, so scr_depth has to come first.
    auto* b = eng::instance_create<obj_mansion_car_barrier>(x, y + 120);
    b->image_xscale = b->image_yscale = 2;
    b->depth = depth + 100;
}

// ---- The mouse button ----

obj_mouseTrigger::obj_mouseTrigger() { sprite_index = spr("spr_mousetrigger"); }

void obj_mouseTrigger::create() {
    obj_interactablesolid::create();
    image_xscale = image_yscale = 2;
    image_speed = 0;
    scr_depth(*this);
}

void obj_mouseTrigger::step() {
    // The interaction state is cleared at once so the button does not stay held in it; the effect
    // of a press is in user_event.
    if (myinteract == 1) {
        myinteract = 0;
        if (obj_mainchara* p = player()) p->onebuffer = 5;
    }
    scr_depth(*this);
}

void obj_mouseTrigger::user_event(int n) {
    if (n != 0) return;
    // con goes to 1 on the first press and is not reset here, so the button works once. Setting
    // victory is all it tells the controller, which starts the ending from its own step.
    if (!in_room("room_dw_mansion_traffic") || con != 0) return;
    ow::sound("snd_noise");
    if (auto* c = eng::find<obj_controller_mansion_traffic>()) c->victory = true;
    destroy_all<obj_forcefield>();
    con = 1;
}

void obj_mouseTrigger::draw() {
    auto* c = eng::find<obj_controller_mansion_traffic>();
    const bool chasing = c && c->victory && eng::exists<obj_traffic_car>();
    image_index = chasing ? 0 : 1;
    // The value is held at 10 while cars remain, then loses a tenth on each draw. Opacity is
    // capped at 1, so the glow stays full for 21 more draws and only begins to fade on the 22nd,
    // at about 0.98.
    if (chasing)
        draw_amount = 10;
    else
        draw_amount += (0 - draw_amount) * 0.1;
    eng::draw_sprite_ext(sprite_index, 0, x, y, 2, 2, 0, eng::c_white, std::min(1.0, draw_amount));
    const int alert = spr("spr_mansiontraffic_alert");
    eng::draw_sprite_ext(alert, 0, x + 6, y + 16, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(alert, 1, x + 6, y + 16, 2, 2, 0, eng::c_white, std::min(1.0, draw_amount));
}
