/*
 * Runs covered plates, the host who deals and spins a ring of them, and the falling plate that
 * turns into a real one. A plate's step() acts on `mode` for its kind and on `con` for how far it
 * has opened, with `myinteract` as the request to open. The host deals plates that can be peeked
 * at, has them show their contents, spins the ring, and then makes them playable. Opening the key
 * plate disarms the others and signals the room controller, while a wrong one arms the ring and
 * sends the host to wait for the blast before he drops back in.
 */
#include "game/puzzles/shellgame/saucer.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/hazards/field_bullets.h"
#include "game/hazards/saucer.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_saucer) {}

namespace shellgame {
// Optional hooks, tested before use because calling an empty std::function throws. The first runs
// whenever a peeked lid has closed; the second is asked by each plate on every step, and true
// discards a pending request to open.
std::function<void()> lid_landed;
std::function<bool()> lids_locked;
}  // namespace shellgame
VEL_REGISTER(obj_saucer_monty) {}
VEL_REGISTER(obj_saucer_dining3Spawner) {}

namespace {

// Makes the invisible block that gives a plate or host its solid base and returns its id. The
// caller owns it and has to delete it.
double footprint(double x, double y) {
    auto* c = eng::instance_create<obj_solidblock>(x + 8, y + 22);
    c->image_xscale = 4.2;
    c->image_yscale = 3;
    c->visible = false;
    return c->id;
}

obj_marker* plain_prop(double x, double y, int sprite, double depth) {
    auto* m = eng::instance_create<obj_marker>(x, y);
    m->sprite_index = sprite;
    m->image_xscale = 2;
    m->image_yscale = 2;
    m->image_speed = 0;
    m->depth = depth;
    return m;
}

obj_saucer_monty* host() { return eng::find<obj_saucer_monty>(); }

// The room controllers of the two shell-game rooms, by room.
eng::Instance* shell_controller() {
    if (in_room("room_dw_mansion_east_2f_a")) return eng::find<obj_ch2_room_mansion_east_2f_a>();
    if (in_room("room_dw_mansion_east_2f_shortcut")) return eng::find<obj_ch2_room_mansion_2f_shortcut>();
    return nullptr;
}

}  // namespace

void shellgame_ring_point(double cx, double cy, double radius, double degrees, double& x, double& y) {
    x = cx + eng::lengthdir_x(radius, degrees);
    y = cy + eng::lengthdir_y(radius, degrees);
}

// ---- A plate ----

obj_saucer::obj_saucer() {
    sprite_index = spr("spr_saucer");
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0;
}

void obj_saucer::create() {
    // The random kind is only a starting value: code that needs a certain kind sets `mode` after
    // creating the plate, as deal() and the falling plate do.
    mode = eng::choose(1, 2);
    contentsprite = spr("spr_saucer_dish");
    collider = footprint(x, y);
}

void obj_saucer::destroy() {
    if (!in_room("room_dw_mansion_east_2f_c_a")) safe_delete(collider);
    safe_delete(contentmarker);
}

// The sprite decides this, not `content`, so the two must be set together as deal() does.
bool obj_saucer::is_key() const { return contentsprite == spr("spr_ch2_gimmick_saucer_key"); }

void obj_saucer::make_content(double cx, double cy) {
    // Values below 2 mean an empty plate, for which no marker is made.
    if (content < 2) return;
    obj_marker* m = plain_prop(cx, cy, int(contentsprite), depth - 1);
    m->image_speed = 0.2;
    contentmarker = m->id;
    makecontent = 1;
}

void obj_saucer::open_reveal() {
    if (montyboss != 2) snd_play(52);
    obj_marker* l = plain_prop(x, y, sprite_index, depth - 100);
    l->image_index = 2;
    // Negative friction speeds the lid up, so it leaves faster and faster instead of slowing to a
    // stop.
    l->set_vspeed(-8);
    l->friction = -0.4;
    lid = l->id;
    image_index = 1;
    myinteract = 0;
    con = 1;
    make_content(x + xoffset, y + yoffset);
    // A plain reveal ends here; what follows settles the shell game.
    if (mode != saucer_mode::shell) return;
    if (is_key()) {
        snd_play(232);
        // The loop includes this plate too, so its own mode is put back afterwards. The others
        // turn inert and can no longer be opened.
        eng::with<obj_saucer>([](obj_saucer& s) {
            if (s.mode == saucer_mode::shell) s.mode = saucer_mode::inert;
        });
        mode = saucer_mode::shell;
        if (eng::Instance* c = shell_controller()) {
            if (auto* m = inst(contentmarker)) m->visible = false;
            c->set_var("keyXPos", eng::Value(x + xoffset));
            c->set_var("keyYPos", eng::Value(y + yoffset));
            c->set_var("con", eng::Value(1.0));
        }
    } else {
        // Marks the plate the player chose, which flashes with different frames from the rest. The
        // loop then arms every shell plate, this one included, and resets `con` to 1 so that
        // bomb_step() starts its timers afresh.
        activated_bomb = true;
        eng::with<obj_saucer>([](obj_saucer& s) {
            if (s.mode == saucer_mode::shell) {
                s.mode = saucer_mode::bomb;
                s.con = 1;
            }
        });
        if (obj_saucer_monty* h = host()) h->con = 6;
    }
}

void obj_saucer::open_peek() {
    if (montyboss != 2) snd_play(52);
    // Control is held for the length of the peek in this room; peek_step() gives it back when the
    // lid is down.
    if (in_room("room_dw_mansion_dining3")) global.interact = interact::scene;
    obj_marker* l = plain_prop(x, y, sprite_index, depth - 100);
    l->image_index = 2;
    lid = l->id;
    image_index = 1;
    myinteract = 0;
    con = 1;
    siner = 0;
    make_content(x, y);
}

void obj_saucer::peek_step() {
    siner += 1;
    // Half a sine wave lifts the lid and lowers it: the top comes near step 12 and the height
    // first drops below zero on step 24, where the plate closes. `con` returns to 0, so the same
    // plate can be peeked at again.
    height = 80 * std::sin(siner / 7.5);
    if (auto* l = inst(lid)) l->y = y - height;
    if (siner >= 10 && height <= 0) {
        if (montyboss != 2) snd_play(115);
        con = 0;
        myinteract = 0;
        image_index = 0;
        safe_delete(lid);
        safe_delete(contentmarker);
        makecontent = 0;
        if (in_room("room_dw_mansion_dining3")) global.interact = interact::free;
        // Called last, when the plate is closed and control has been released, so the hook sees
        // the finished state and anything it sets is not overwritten here.
        if (shellgame::lid_landed) shellgame::lid_landed();
    }
}

void obj_saucer::open_ufo() {
    snd_play_pitch(105, 1.4);
    ufo = eng::instance_create<obj_saucer_ufo>(x, y)->id;
    image_index = 3;
    myinteract = 0;
    // No later step puts `con` back to 0 in this mode, so the plate opens once.
    con = 1;
}

void obj_saucer::bomb_step() {
    if (con == 1) {
        timer = 0;
        flashtimer = 0;
        con = 2;
    }
    if (con != 2) return;
    // Both timers advance by 2 per step, so the picture flips every 4 steps and the blast comes on
    // the 60th.
    flashtimer += 2;
    timer += 2;
    if (flashtimer >= 8) {
        flashtimer = 0;
        if (activated_bomb) image_index = image_index == 6 ? 1 : 6;
        else image_index = image_index == 5 ? 0 : 5;
    }
    if (timer >= 120) {
        // Only the plate marked 1 makes the sound, so a whole ring going off together is heard
        // once.
        if (montyboss == 1) snd_play(135);
        double cx = x + sprite_width() / 2, cy = y + sprite_height() / 2;
        auto* e = eng::instance_create<obj_textbomb_explosion>(cx, cy);
        e->image_xscale = 3;
        e->image_yscale = 3;
        for (int i = 0; i < 8; ++i) {
            auto* b = eng::instance_create<obj_saucer_ufo_bullet>(cx, cy);
            b->set_direction(45 * i);
            b->set_speed(2);
            b->friction = -0.16;
            b->image_angle = 45 * i;
            b->explosiontype = 1;
        }
        safe_delete(contentmarker);
        // Deleted here explicitly because destroy() leaves the collider standing in one of the
        // rooms.
        safe_delete(collider);
        instance_destroy();
    }
}

void obj_saucer::step() {
    scr_depth(*this);
    // This has to come before the modes are handled, or a locked plate could still act on a
    // request made earlier.
    if (shellgame::lids_locked && shellgame::lids_locked()) myinteract = 0;
    if (mode == saucer_mode::spent) {
        image_index = 3;
        myinteract = 0;
        return;
    }
    if (mode == saucer_mode::inert) {
        myinteract = 0;
        return;
    }
    if (mode == saucer_mode::bomb) {
        myinteract = 0;
        bomb_step();
        return;
    }
    if (mode == saucer_mode::ufo && myinteract == 1 && in_room("room_dw_mansion_east_2f_c_a") && global.facing != 2)
        myinteract = 0;
    if (con == 0 && myinteract == 1) {
        if (mode == saucer_mode::reveal || mode == saucer_mode::shell) open_reveal();
        else if (mode == saucer_mode::peek) open_peek();
        else if (mode == saucer_mode::ufo) open_ufo();
        if (mode == saucer_mode::bomb) return;
    }
    // An activated plate opens by itself when the player's height is within 30 of its vertical
    // span: at y 200 and 60 tall, between 170 and 290 exclusive.
    if (mode == saucer_mode::ufo && activated && con == 0) {
        double fy = charaY();
        if (fy > y - 30 && fy < y + 30 + sprite_height()) open_ufo();
    }
    if (mode == saucer_mode::peek && con == 1) peek_step();
    // Discards requests made on a plate that is already open.
    if (con == 1 && (mode == saucer_mode::reveal || mode == saucer_mode::shell) && myinteract == 1) myinteract = 0;
}

// ---- The host ----

obj_saucer_monty::obj_saucer_monty() {
    sprite_index = spr("spr_saucer_monty");
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0;
}

void obj_saucer_monty::make_collider() { collider = footprint(x, y); }

void obj_saucer_monty::create() {
    const eng::RoomData* rd = eng::world().room_data();
    // Hosts in the last sixth of the room get a random ring size; in a room 1200 wide that starts
    // at x 1000.
    if (rd && x >= rd->width / 1.2) saucercount = eng::irandom_range(4, 12);
    // With several hosts in a room, only the first found is the boss, and the deal and spin sounds
    // are tied to him so they don't stack.
    boss = eng::find<obj_saucer_monty>(0) == this ? 1 : 0;
    make_collider();
    // Sorted by his feet like the guests: the hall's floor runs in front of him.
    scr_depth(*this);
}

void obj_saucer_monty::cleanup() {
    if (loop >= 0) snd_stop(loop);
    // Resetting the handle lets cleanup() run twice, from destroy() and on its own, without
    // stopping the sound again.
    loop = -1;
}

void obj_saucer_monty::destroy() {
    cleanup();
    safe_delete(collider);
}

obj_saucer* obj_saucer_monty::plate(int i) const { return eng::get<obj_saucer>(int(saucer[size_t(i)])); }

void obj_saucer_monty::deal() {
    if (boss == 1) snd_play(47);
    radius = 0;
    // At most 16 plates are dealt, and the same cap is repeated wherever the ring is walked.
    const int n = int(std::min(saucercount, 16.0));
    keysaucer = eng::irandom(n - 1);
    for (int i = 0; i < n; ++i) {
        auto* s = eng::instance_create<obj_saucer>(x, y);
        s->montyboss = 2;
        s->image_alpha = 0.7;
        s->mode = saucer_mode::peek;
        const bool key = i == int(keysaucer);
        // Keeps the content value and the sprite in step: 3 goes with the key, 2 with a bomb.
        s->content = key ? 3 : 2;
        s->contentsprite = spr(key ? "spr_ch2_gimmick_saucer_key" : "spr_ch2_gimmick_saucer_bomb");
        saucer[size_t(i)] = s->id;
        // Plates are spaced evenly from 90 degrees: four of them get 90, 180, 270 and 360. These
        // base angles stay fixed while the spin is passed to place_ring() as an added turn.
        saucerangle[size_t(i)] = 90 + (360.0 / n) * i;
    }
    // Plate 0 speaks for the ring: the others, marked 2, skip the lid and blast sounds. Its
    // disappearance also tells the host that the bombs have gone off.
    if (obj_saucer* first = plate(0)) first->montyboss = 1;
    con = 2;
}

void obj_saucer_monty::place_ring(double turn) {
    for (int i = 0; i < int(saucercount) && i < 16; ++i)
        if (obj_saucer* s = plate(i)) {
            double px, py;
            shellgame_ring_point(x, y, radius, saucerangle[size_t(i)] + turn, px, py);
            s->x = px;
            s->y = py;
        }
}

void obj_saucer_monty::step() {
    const int n = int(std::min(saucercount, 16.0));
    obj_mainchara* p = player();
    if (con == 0 && myinteract == 1) {
        global.interact = interact::scene;
        myinteract = 0;
        con = 1;
        visible = false;
        // Hidden, it has no shape either, so the player's search finds the plates around it.
        sprite_index = -1;
        // The old base has to go because the player is about to be drawn into the middle of the
        // ring.
        safe_delete(collider);
        if (eng::Instance* c = shell_controller())
            if (c->field("forcefield").num() == eng::noone) c->set_var("make_forcefield", eng::Value(true));
        return;
    }
    if (con == 1) {
        deal();
        return;
    }
    if (con == 2) {
        radius += 2;
        place_ring(0);
        if (p) {
            // The pull grows with the ring: 1 percent of the remaining distance on the first step
            // and half of it when the radius reaches 100, 50 steps later.
            p->x = p->x + (x + 31 - p->x) * radius / 200;
            p->y = p->y + (y + 2 - p->y) * radius / 200;
        }
        if (radius >= 100) {
            for (int i = 0; i < n; ++i)
                if (obj_saucer* s = plate(i)) s->image_alpha = 1;
            timer = 0;
            con = 3;
        }
        return;
    }
    if (con == 3) {
        timer += 2;
        // An exact match works because the timer goes up by 2 from 0, so the request is made once,
        // on step 15. A peek lasts 24 steps, so the lids are down before the spin begins on step
        // 50; that matters because an open lid follows its plate only vertically.
        if (timer == 30)
            for (int i = 0; i < n; ++i)
                if (obj_saucer* s = plate(i)) s->myinteract = 1;
        if (timer >= 100) {
            if (boss == 1) loop = snd_loop(112);
            con = 4;
            siner = 0;
            sinerspeed = 1;
            // Adds zero to five plate spacings to 960 degrees. With six plates and a draw of 2 the
            // total is 1080, three full turns.
            maxsiner = 960 + eng::irandom(5) * (360.0 / n);
        }
        return;
    }
    if (con == 4) {
        if (boss == 1 && loop >= 0) snd_pitch(loop, 1 + 0.5 * std::sin(siner / 8));
        siner += 2 * sinerspeed;
        // The spin gains 0.5 a step until it reaches 10.5, then over the last 90 degrees loses 1 a
        // step until it is below 5. It keeps enough speed to reach the end, where it is clamped to
        // stop at the exact angle.
        if (siner <= maxsiner - 90 && sinerspeed <= 10) sinerspeed += 0.5;
        if (siner >= maxsiner - 90 && sinerspeed >= 5) sinerspeed -= 1;
        if (siner >= maxsiner) {
            siner = maxsiner;
            con = 5;
            if (loop >= 0) snd_stop(loop);
            loop = -1;
            global.interact = interact::free;
        }
        place_ring(siner);
        // The colliders stayed at the host's spot, where the plates were created, so they are
        // moved under the plates only now that the ring is still.
        if (con == 5)
            for (int i = 0; i < n; ++i)
                if (obj_saucer* s = plate(i)) {
                    s->mode = saucer_mode::shell;
                    if (auto* c = inst(s->collider)) {
                        c->x = s->x + 8;
                        c->y = s->y + 22;
                    }
                }
        return;
    }
    if (con == 6) {
        if (p) p->battlemode = 1;
        // While plate 0 exists the timer is held at 0, so the delays below count from its
        // explosion.
        if (plate(0)) {
            timer = 0;
            return;
        }
        timer += 2;
        if (timer >= 120 && p) p->battlemode = 0;
        const int look = spr("spr_saucer_monty");
        sprite_index = look;  // its place, for the test only: it is still hidden
        // The overlap test needs a shape, so the sprite is lent for this one call. The host waits
        // until the player has left his spot, or he would land on top of them.
        const bool clear = p && !eng::place_meeting<obj_mainchara>(*this, x, y);
        sprite_index = -1;
        if (timer >= 150 && clear) {
            // A shadow and a solid block hold the place while a copy falls from above the room;
            // the real host stays hidden until it lands.
            obj_marker* s = plain_prop(x, y, look, 900000);
            s->image_blend = eng::c_black;
            shadow = s->id;
            auto* block = eng::instance_create<obj_soliddark>(x, y);
            block->sprite_index = look;
            block->image_xscale = 2;
            block->image_yscale = 2;
            block->visible = false;
            fakeblock = block->id;
            obj_marker* f = plain_prop(x, -100, look, depth);
            f->gravity = 1;
            fakeme = f->id;
            con = 7;
        }
        return;
    }
    if (con == 7) {
        auto* f = inst(fakeme);
        // A copy that has vanished counts as landed, so the host can't be left hidden. With `con`
        // back at 0 and a new base, he can be asked for another game.
        if (!f || f->y >= y - 15) {
            safe_delete(fakeme);
            safe_delete(shadow);
            safe_delete(fakeblock);
            visible = true;
            sprite_index = spr("spr_saucer_monty");
            con = 0;
            timer = 0;
            myinteract = 0;
            make_collider();
        }
    }
}

// ---- The falling plate ----

obj_saucer_dining3Spawner::obj_saucer_dining3Spawner() {
    sprite_index = spr("spr_saucer");
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0;
}

void obj_saucer_dining3Spawner::create() {
    // The placed position is the landing spot; the plate is then lifted 300 above it, or 500 in
    // the dining hall, where it is solid from the start instead of fading in.
    startX = x;
    startY = y;
    scr_depth(*this);
    image_alpha = 0.01;
    y = y - 300;
    if (in_room("room_dw_mansion_dininghall")) {
        y = y - 200;
        opaque = true;
        image_alpha = 1;
    }
}

void obj_saucer_dining3Spawner::step() {
    timer += 1;
    if (!opaque) image_alpha = std::min(1.0, image_alpha + 0.2);
    if (gravity == 0 && y < startY) gravity = 1;
    if (y >= startY && gravity != 0) {
        // Snapping to the exact landing height is required, since the test below compares for
        // equality.
        y = startY;
        gravity = 0;
        set_vspeed(0);
        if (in_room("room_dw_mansion_dininghall")) {
            // Stopping the sound first makes several plates landing close together restart it
            // rather than pile up.
            snd_stop(62);
            snd_play(62);
            eng::instance_create<obj_shake>(0, 0);
        }
    }
    if (y == startY && gravity == 0 && timer > 15) {
        auto* s = eng::instance_create<obj_saucer>(x, y);
        // Replaces the random kind chosen at creation. With `content` 0 the new plate can be
        // peeked at but shows nothing inside.
        s->mode = saucer_mode::peek;
        s->content = 0;
        scr_depth(*s);
        instance_destroy();
    }
}
