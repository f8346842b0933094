/*
 * Runs a scripted platform ride as one chain of states in the controller's step, with the
 * platform's x as the value everything else is placed from. The controller carries the platform,
 * the player and the walls to the stop and sets the spawner active; the spawner then starts a
 * prelude and turns its play position into bullets. Each bullet works out its direction from the
 * place where it was made, waits, crosses and ends in a flash. The spawner reports the end by
 * setting sndinit to 2, which the controller polls before it carries the platform on and gives the
 * followers back.
 */
#include "game/minigames/rhythm/music_final_ride.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/actor.h"
#include "game/cutscene/scene_functions.h"
#include "game/fx/parallax.h"
#include "game/minigames/rhythm/beat.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/screen/scene_calls.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_cyber_music_battleBullets) {}
VEL_REGISTER(obj_beatbullet_simple) {}
VEL_REGISTER(obj_beatbullet_simpleglow) {}
VEL_REGISTER(obj_MovingPlat_dw_cyber_music_final) {}
VEL_REGISTER(obj_fakeWalkway_dw_cyber_music_final) {}
VEL_REGISTER(obj_invisMovingWall_dw_cyber_music_final) {}
VEL_REGISTER(obj_controller_dw_cyber_music_final) { story_scene::fields(f); }

namespace ride {

// Bits: left and right are heights 232, 300, 368; down are the four columns.
const std::array<Cue, cue_count> cues = {{
    {1.848, 0b001, 0b100, 0},
    {3.694, 0, 0, 0b0101},
    {5.54, 0, 0, 0b1010},
    {6.481, 0b001, 0b001, 0},
    {7.401, 0b011, 0, 0},
    {9.233, 0, 0b110, 0},
    {11.079, 0, 0, 0b0011},
    {13.438667, 0b101, 0b101, 0b1001},
}};

// The name of a point tells the way its bullets travel, not the side they start on: lx lies 50
// pixels beyond the platform's right edge and rx 48 pixels before its left edge. With the platform
// at 640, xx is 678, lx is 968 and rx is 592.
Points points(double px) { return {px + 38, px + 328, px - 48}; }

double platform_x(double fallback) {
    const auto* p = eng::find<obj_MovingPlat_dw_cyber_music_final>();
    return p ? p->x : fallback;
}

}  // namespace ride

namespace {
constexpr eng::Color glow_orange = 4235519;
}  // namespace

// The window is 0.04 seconds wide, a little more than one frame at 30 a second, so a cue is not
// skipped between two reads but can match on two frames running. With the lead of 16/30, the cue
// at 1.848 matches from about 1.285 to 1.325.
bool scr_bullbattle_muspos(double trackpos, double modifier, double t) {
    return trackpos >= t - modifier - 0.03 && trackpos <= t - modifier + 0.01;
}

// ---- The spawner ----

void obj_cyber_music_battleBullets::create() { visible = false; }

// Each set bit makes one bullet. The last cue has left 0b101, so bullets start at lx at heights
// 232 and 368, and down 0b1001, so two more start at xx and xx + 204.
void obj_cyber_music_battleBullets::fire(const ride::Cue& c) {
    auto make = [](double bx, double by) { eng::instance_create_depth<obj_beatbullet_simple>(bx, by, 0); };
    for (int k = 0; k < 3; ++k) {
        const double h = ride::first_height + ride::height_step * k;
        if (c.left & (1 << k)) make(lx, h);
        if (c.right & (1 << k)) make(rx, h);
    }
    for (int k = 0; k < 4; ++k)
        if (c.down & (1 << k)) make(xx + ride::column_step * k, ride::fall_y);
}

// Stops the playing sound before freeing the stream it plays from. Setting both handles to -1
// keeps cleanup from freeing them a second time.
void obj_cyber_music_battleBullets::stop_prelude() {
    snd_stop(prelude);
    snd_free(prelude_stream);
    prelude = prelude_stream = -1;
}

void obj_cyber_music_battleBullets::step() {
    // The points must come from ride::points with the platform's present x, because a new bullet
    // compares its own place with the same function's result by exact equality to learn its
    // direction.
    if (eng::exists<obj_MovingPlat_dw_cyber_music_final>()) {
        const ride::Points p = ride::points(ride::platform_x());
        xx = p.xx, lx = p.lx, rx = p.rx;
    }
    if (active) timer += 1;
    // A pair in the two outer columns falls before the prelude starts; it is timed by the frame
    // count alone, not by a cue.
    if (timer == 45) fire({0, 0, 0, 0b1001});
    if (timer == 60 && sndinit == 0) {
        snd_stop(global.currentsong[1]);
        prelude_stream = snd_init("cyber_battle_prelude.ogg");
        prelude = mus_play(prelude_stream);
        sndinit = 1;
    }
    bool over = false;
    if (sndinit == 1) {
        const bool playing = snd_is_playing(prelude);
        // Once the sound has stopped, trackpos keeps the last position that was read.
        if (playing) trackpos = eng::sound_get_position(int(prelude));
        safetime += 1;
        // Two ways out if the end position is never reached. Silence counts only after 150 frames,
        // which leaves the sound time to start, and 540 frames (18 seconds at 30 a second) ends it
        // in any case, a little after prelude_end at 16.29 seconds.
        over = (safetime > 150 && !playing) || safetime > 540;
        modifier = ride::lead;
        for (const ride::Cue& c : ride::cues)
            if (scr_bullbattle_muspos(trackpos, modifier, c.t)) fire(c);
        if (trackpos >= ride::prelude_end || over) {
            stop_prelude();
            // The controller waits for this value in its state 3, so each way out of the prelude
            // has to pass through here.
            sndinit = 2;
            active = false;
        }
    }
}

// Covers the spawner going away in the middle of the prelude; after a normal end the handle is
// already -1 and nothing is done.
void obj_cyber_music_battleBullets::cleanup() {
    if (prelude_stream >= 0) stop_prelude();
}

// ---- The bullets ----

obj_beatbullet_simple::obj_beatbullet_simple() { sprite_index = spr("spr_beatbullet"); }

void obj_beatbullet_simple::create() {
    rhythm::start_bullet(*this, 20);
    // Unlike the beat bullets it hurts at once, while it is still fading in.
    active = 1;
    // The fade in multiplies the alpha, so it cannot start from 0. From 0.01, growing by half each
    // frame, it is about 0.86 after 11 frames and is capped at 1 on the 12th, before the wait is
    // over.
    image_alpha = 0.01;
}

void obj_beatbullet_simple::step() {
    if (eng::exists<obj_MovingPlat_dw_cyber_music_final>()) platx = ride::platform_x();
    // Done on the first step rather than in create. The direction is picked once by comparing the
    // place with the spawn points; a bullet made anywhere else keeps an empty dir and never starts
    // to move.
    if (!started) {
        started = true;
        const ride::Points p = ride::points(platx);
        if (x == p.lx) dir = "left";
        if (x == p.rx) dir = "right";
        if (y == ride::fall_y) dir = "down";
        image_angle = dir == "left" ? 270 : dir == "right" ? 90 : 0;
        auto* g = eng::instance_create_depth<obj_beatbullet_simpleglow>(x, y, depth + 1);
        g->image_angle = image_angle;
        g->sprite_index = sprite_index;
        g->image_index = image_index;
        g->image_xscale = image_xscale;
        g->image_yscale = image_yscale;
        glow = g->id;
    }
    if (con == 0) {
        // Two made at one place on following frames: the later one gives way.
        if (eng::place_meeting<obj_beatbullet_simple>(*this, x, y)) return instance_destroy();
        timer += 1;
        image_alpha = std::min(1.0, image_alpha * 1.5);
        // 16 frames is the same span as ride::lead, so a bullet made that much ahead of its cue
        // sets off on the cue. A left bullet then covers 328 pixels in 40 frames, about 8.2 a
        // frame. Setting con to 1 ends both the wait and the overlap test, so a bullet under way
        // is not removed for touching another.
        if (timer == 16 && !dir.empty()) {
            const double tx = dir == "down" ? x : dir == "left" ? platx : platx + ride::width;
            const double ty = dir == "down" ? 400 : y;
            scr_move_to_point_over_time(*this, tx, ty, traveltime);
            con = 1;
        }
    }
    // The fall aims at 400 but counts as arrived just past 399, so it need not hit the target
    // exactly.
    if ((dir == "down" && y > 399) || (dir == "left" && x <= platx) ||
        (dir == "right" && x >= platx + ride::width))
        instance_destroy();
}

void obj_beatbullet_simple::destroy() {
    // The timer stands at 16 for a bullet that set off, while one removed early as a duplicate has
    // a low count and leaves no flash.
    if (timer > 10) beat_flash_at(*this);
    // The glow is a separate instance and does not end by itself, so it is removed with its
    // bullet.
    if (eng::Instance* g = inst(glow)) g->instance_destroy();
}

void obj_beatbullet_simpleglow::draw() {
    timer += 1;
    // Leaves an afterimage on every second draw from the 2nd to the 28th, 14 in all. The glow's
    // own sprite is never drawn.
    if (timer >= 30 || std::fmod(timer, 2) != 0) return;
    eng::Instance* a = inst(scr_afterimagefast(*this));
    if (!a) return;
    a->image_blend = glow_orange;
    // The range runs from 0.7 to its inverse, about 1.43, so the scale lies between 1.4 and about
    // 2.86 and can shrink or stretch by the same ratio.
    a->image_xscale = 2 * eng::random_range(0.7, 1 / 0.7);
    a->image_yscale = 2 * eng::random_range(0.7, 1 / 0.7);
    a->image_alpha = eng::random_range(0.6, 0.8);
    // Only the glow of a falling bullet has angle 0, so the sideways ones keep their exact angle.
    if (image_angle == 0) a->image_angle += eng::random_range(-3, 3) * eng::random_range(0.7, 1 / 0.7);
}

// ---- The platform, the walkway and the walls ----

obj_MovingPlat_dw_cyber_music_final::obj_MovingPlat_dw_cyber_music_final() {
    sprite_index = spr("spr_MovingPlat_dw_cyber_music_final");
}

void obj_MovingPlat_dw_cyber_music_final::create() {
    depth = 610000;
    image_xscale = image_yscale = 2;
}

void obj_MovingPlat_dw_cyber_music_final::draw() {
    counter += 1;
    const double frame = std::floor(counter / 16);
    eng::draw_sprite_ext(sprite_index, frame, x, y, 2, 2, 0, eng::c_white, 1);
    const obj_mainchara* p = eng::find<obj_mainchara>();
    // The battle picture is laid over the plain one and eased by a share of what is left: 0, 0.25,
    // 0.44, 0.58 on the way in, and a faster 35 percent a frame on the way out.
    if (p && p->battlemode == 1) myalpha += (1 - myalpha) * 0.25;
    else myalpha += (0 - myalpha) * 0.35;
    eng::draw_sprite_ext(spr("spr_MovingPlat_dw_cyber_music_final_battle"), frame, x, y, 2, 2, 0, eng::c_white,
                         myalpha);
}

obj_fakeWalkway_dw_cyber_music_final::obj_fakeWalkway_dw_cyber_music_final() {
    sprite_index = spr("spr_fakeWalkway_dw_cyber_music_final");
}

void obj_fakeWalkway_dw_cyber_music_final::create() {
    depth = 600000;
    image_xscale = image_yscale = 2;
}

void obj_fakeWalkway_dw_cyber_music_final::draw() {
    counter += 1;
    eng::draw_sprite_ext(sprite_index, std::floor(counter / 16), x, y, 2, 2, 0, eng::c_white, 1);
}

namespace {
// Left, right, top and bottom: (x offset, y, width, height) in pixels.
constexpr double kSides[4][4] = {
    {-40, 0, 40, 480},
    {ride::width, 0, 40, 480},
    {0, ride::inner_top - 40, ride::width, 40},
    {0, ride::inner_bottom, ride::width, 40},
};
}  // namespace

void obj_invisMovingWall_dw_cyber_music_final::create() {
    visible = false;
    image_xscale = image_yscale = 2;
    image_alpha = 0;
    for (int k = 0; k < 4; ++k) {
        // The sides' y values are room positions, so only x depends on the platform. The division
        // by 20 turns pixels into scale: the top wall is 278 / 20 = 13.9 wide and 2 high, and its
        // lower edge meets inner_top at 124.
        auto* b = eng::instance_create<obj_solidblock>(x + kSides[k][0], kSides[k][1]);
        b->image_xscale = kSides[k][2] / 20;
        b->image_yscale = kSides[k][3] / 20;
        sides[size_t(k)] = b->id;
    }
}

void obj_invisMovingWall_dw_cyber_music_final::follow(double px) {
    x = px;
    // Each side is placed from its fixed offset instead of being moved by a step, so the walls
    // cannot drift from the platform over many frames.
    for (int k = 0; k < 4; ++k)
        if (eng::Instance* b = inst(sides[size_t(k)])) b->x = px + kSides[k][0];
}

// The sides are instances of their own; left behind, they would go on blocking the player at the
// place where the ride ended.
void obj_invisMovingWall_dw_cyber_music_final::destroy() {
    for (double s : sides)
        if (eng::Instance* b = inst(s)) b->instance_destroy();
}

// ---- The controller ----

void obj_controller_dw_cyber_music_final::create() {
    visible = false;
    if (global.plot >= 60) instance_destroy();
}

// Moves everything that rides by the same dx, so the player keeps their place on the platform. The
// walls come last because they are set from the platform's new x. Without a platform nothing moves
// at all.
void obj_controller_dw_cyber_music_final::carry(double dx, bool view) {
    auto* plat = eng::find<obj_MovingPlat_dw_cyber_music_final>();
    if (!plat) return;
    plat->x += dx;
    if (obj_mainchara* p = player()) p->x += dx;
    if (view) eng::world().room_state().views[0].x += dx;
    if (auto* w = eng::get<obj_invisMovingWall_dw_cyber_music_final>(int(wall))) w->follow(plat->x);
}

void obj_controller_dw_cyber_music_final::step() {
    timer += 1;
    auto* plat = eng::find<obj_MovingPlat_dw_cyber_music_final>();
    if (auto* w = eng::get<obj_invisMovingWall_dw_cyber_music_final>(int(wall)); w && plat) w->follow(plat->x);
    obj_mainchara* p = player();
    auto* spawner = eng::find<obj_cyber_music_battleBullets>();
    const double rw = eng::world().room_width(), rh = eng::world().room_height();

    if (state == 0 && p && p->x >= ride::trigger_x) {
        timer = 0;
        eng::with<obj_fakeWalkway_dw_cyber_music_final>([](eng::Instance& w) { w.instance_destroy(); });
        snd_play_name("snd_impact");
        eng::instance_create<obj_shake>(0, 0);
        const double px = plat ? plat->x : ride::start_x;
        wall = eng::instance_create<obj_invisMovingWall_dw_cyber_music_final>(px, plat ? plat->y : ride::top_y)->id;
        set_flag(velflags::menulock, 1);
        global.interact = interact::scene;
        state = 1;
    } else if (state == 1) {
        // Shrinking by 0.6 a frame never reaches 0, so small values are cut off: from 1 the alpha
        // is 0.13 after four frames and 0 on the fifth, well inside the 10 frames of this state.
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            c.image_alpha *= 0.6;
            if (c.image_alpha <= 0.1) c.image_alpha = 0;
        });
        if (timer >= 10) state = 2;
    } else if (state == 2) {
        // From 400 to 640 at 16 a frame takes 15 frames and lands exactly, so no correction is
        // needed here. The view is left alone and is panned to the player in state 2.1.
        carry(ride::speed, false);
        if (plat && plat->x >= ride::stop_x) {
            timer = 0;
            auto* a = eng::instance_create<obj_overworld_bulletarea>(648, 200);
            a->sprite_index = spr("spr_bulletarea_music_final");
            a->image_xscale = 7;
            a->image_yscale = 5;
            area = a->id;
            state = 2.1;
        }
    } else if (state == 2.1) {
        global.interact = interact::scene;
        begin_queue();
        c_pannable(1);
        if (p) c_panobj(p->id, 1);
        c_wait(1);
        c_pannable(0);
        c_var_instance(id, "state", 2.2);
        c_terminatekillactors();
        // No branch matches -999, so the queue is built only once; the queued c_var_instance moves
        // the controller on to 2.2.
        state = -999;
    } else if (state == 2.2) {
        global.interact = interact::free;
        state = 3;
    } else if (state == 3) {
        // Repeated each frame of the state, so the hidden followers stay outside the room while
        // the player dodges.
        eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
            c.x = 2 * rw;
            c.y = 2 * rh;
            scr_caterpillar_interpolate(c);
        });
        eng::with<obj_parallaxer_layer>([](obj_parallaxer_layer& l) { l.auto_ -= 1; });
        if (spawner) spawner->active = true;
        if (p) p->cutscene = 1;
        global.interact = interact::free;
        // A room without a spawner goes straight on instead of waiting for a prelude that nobody
        // plays.
        if (!spawner || spawner->sndinit == 2) {
            if (eng::Instance* a = inst(area)) a->x = rw, a->y = rh;
            timer = 0;
            state = 4;
        }
    } else if (state == 4) {
        carry(ride::speed, true);
        if (plat && plat->x >= ride::end_x) {
            // 1000 pixels do not divide by 16: after 63 frames the platform is at 1648, so a last
            // carry of -8 brings it, the player and the view back to 1640 together.
            carry(ride::end_x - plat->x, true);
            timer = 0;
            snd_play_name("snd_impact");
            // The moving walls have to go before the player can step off; the solid block made
            // next stands behind the platform's end instead.
            if (eng::Instance* w = inst(wall)) w->instance_destroy();
            wall = eng::noone;
            auto* e = eng::instance_create<obj_soliddark>(1600, 120);
            e->image_xscale = 1;
            e->image_yscale = 7;
            endwall = e->id;
            state = 5;
        }
    } else if (state == 5) {
        global.interact = interact::scene;
        if (p && p->x < ride::end_x) p->x = ride::end_x;
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.x = 0; });
        begin_queue();
        cast_party();
        state = 6;
    } else if (state == 6) {
        state = -999;
        c_panobj(vr_actor, 8);
        c_sel(zu), c_visible(0), c_setxy(1710, 174);
        c_sel(ak), c_visible(0), c_setxy(1812, 174);
        // State 7 is queued ahead of the wait and the actors' hand-over, which is why that state
        // also asks for queue_done before it gives control back.
        c_var_instance(id, "state", 7);
        c_wait(8);
        c_pannable(0);
        c_actortovrell();
        c_actortocaterpillar();
        c_terminatekillactors();
    } else if (state == 7 && queue_done()) {
        set_flag(velflags::menulock, 0);
        global.interact = interact::free;
        state = 8;
    } else if (state == 8) {
        // The followers were faded to 0 in state 1 and come back here over about ten frames.
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            if (c.image_alpha < 1) c.image_alpha = std::min(1.0, c.image_alpha + 0.1);
        });
    }
}
